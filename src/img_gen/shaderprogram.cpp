/*
 * Wraps one GL program built from a vertex and a fragment source. link compiles both stages,
 * replaces any earlier program and prints compile or link failures to standard output rather than
 * stopping. Uniforms are kept as names, a component count each and one flat float array.
 * setUniform stores one uniform and sends it, and applyUniforms resends them all, for instance
 * after a relink. Every call needs the GL context current, and the uniform calls need m_program in
 * use, since glUniform writes to whichever program is bound.
 */
#include "img_gen/shaderprogram.h"

#include <iostream>
#include <numeric>

namespace
{
// Longer logs are cut to 511 characters plus the terminator.
constexpr int LOG_SIZE = 512;
} // namespace

// The fragment source comes first in the arguments and the vertex source second.
ShaderProgram::ShaderProgram(const std::string& fragmentSource, const std::string& vertexSource)
    : m_vertexSource(vertexSource)
    , m_fragmentSource(fragmentSource)
{
}

// Returns the shader whether or not it compiled; a failure shows only in the printed log.
GLuint ShaderProgram::compile(GLenum type, const std::string& source, const char* stage)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint success = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
    if (!success) {
        // Zeroed, so the text is terminated even if GL writes nothing.
        char log[LOG_SIZE] = {};
        glGetShaderInfoLog(shader, LOG_SIZE, nullptr, log);
        std::cout << "ERROR::SHADER::" << stage << "::COMPILATION_FAILED\n" << log << std::endl;
    }
    return shader;
}

void ShaderProgram::link()
{
    // Any earlier m_program survives until both stages are compiled.
    const GLuint vertex = compile(GL_VERTEX_SHADER, m_vertexSource, "VERTEX");
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, m_fragmentSource, "FRAGMENT");
    // A relink replaces the program; the old one would stay in the context until it dies.
    if (m_program != 0)
        glDeleteProgram(m_program);
    // m_program holds the new program whether or not it links.
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    GLint success = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &success);
    if (!success) {
        char log[LOG_SIZE] = {};
        glGetProgramInfoLog(m_program, LOG_SIZE, nullptr, log);
        std::cout << "ERROR::SHADER::PROGRAM::LINKING_FAILED\n" << log << std::endl;
    }
    // Once linked, the program no longer needs the shader objects, so detaching and deleting them
    // frees them now rather than with the program.
    glDetachShader(m_program, vertex);
    glDetachShader(m_program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

void ShaderProgram::setFragmentSource(const std::string& source)
{
    // Only stored; the program changes at the next link.
    m_fragmentSource = source;
}

void ShaderProgram::sendUniform(size_t index)
{
    // A uniform's values start after those of all earlier ones. With counts {2, 1, 4}, uniform 2
    // starts at 2 + 1 = 3 and takes floats 3 to 6.
    const size_t first
        = std::accumulate(m_componentCounts.begin(), m_componentCounts.begin() + index, size_t(0));
    // The location is looked up by name on every send. A name the program lacks gives -1, which
    // glUniform ignores.
    const GLint location = glGetUniformLocation(m_program, m_names[index].c_str());
    const float* values = m_values.data() + first;
    // A count outside 1..4 sends nothing.
    switch (m_componentCounts[index]) {
    case 1:
        glUniform1fv(location, 1, values);
        break;
    case 2:
        glUniform2fv(location, 1, values);
        break;
    case 3:
        glUniform3fv(location, 1, values);
        break;
    case 4:
        glUniform4fv(location, 1, values);
        break;
    }
}

void ShaderProgram::setUniform(int index, const float* values)
{
    // An out-of-range index is ignored; values must hold as many floats as that uniform's count.
    if (index < 0 || static_cast<size_t>(index) >= m_componentCounts.size())
        return;
    const size_t first
        = std::accumulate(m_componentCounts.begin(), m_componentCounts.begin() + index, size_t(0));
    std::copy(values, values + m_componentCounts[index], m_values.begin() + first);
    sendUniform(static_cast<size_t>(index));
}

void ShaderProgram::applyUniforms()
{
    // Sends in index order, with the same per-name lookup as setUniform.
    for (size_t i = 0; i < m_componentCounts.size(); ++i)
        sendUniform(i);
}
