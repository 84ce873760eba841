#pragma once
// GLSL programs of the generator views. Every call needs the view's GL
// context current and GLEW initialised.

#include <GL/glew.h>

#include <string>
#include <vector>

/// A vertex and a fragment program linked into one GL program, with an optional table of float
/// uniforms named "p0", "p1", ... (empty for every generator).
class ShaderProgram
{
public:
    /// Keeps both sources (note the order); nothing is compiled until link().
    ShaderProgram(const std::string& fragmentSource, const std::string& vertexSource);

    /// Compiles both sources and links them into a new program, deleting the previous one; failures
    /// go to standard output with GL's info log.
    void link();
    /// Replaces the fragment source; the next link() uses it.
    void setFragmentSource(const std::string& source);
    /// The linked program; 0 before the first link.
    GLuint program() const { return m_program; }

    /// Copies the floats of table entry index (1 to 4 of them) and sends them; no such entry: nothing.
    void setUniform(int index, const float* values);
    /// Sends every table entry in table order.
    void applyUniforms();

private:
    /// Compiles one shader; reports a failure under the given stage name.
    static GLuint compile(GLenum type, const std::string& source, const char* stage);
    void sendUniform(size_t index);

    GLuint m_program = 0; ///< GL program name; 0 until linked
    std::vector<int> m_componentCounts; ///< per table entry: 1 to 4 floats
    std::vector<float> m_values; ///< the entries' floats, entry after entry
    std::vector<std::string> m_names; ///< per entry "p" and its index
    std::string m_vertexSource;
    std::string m_fragmentSource;
};
