#pragma once
// Base of the generator views: a GL view that draws one quad through the
// generator's fragment program, colouring its value through the palette.

#include "img_gen/shaderprogram.h"
#include "model/palette.h"
#include "model/vximage.h"

#include <GL/glew.h>
#include <QImage>
#include <QOpenGLWidget>

#include <string>

class QWheelEvent;

/// The live view of a generator. Subclasses set their uniforms in setUniforms and handle the mouse
/// and keys; the view keeps the palette of its construction for its whole life.
class GenImageWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    /// A view of palette drawn through fragmentSource and the vertex program every generator shares;
    /// nothing is compiled before the first paint. Shows the cross cursor.
    GenImageWidget(QWidget* parent, const Palette<unsigned int>& palette, const std::string& fragmentSource);
    /// Releases the program and the palette texture in the view's context.
    ~GenImageWidget() override;

    /// Replaces the palette and its one-pixel-high strip (RGBA8888, opaque).
    void setPalette(const Palette<unsigned int>& palette);
    /// Hands source to the program; the next paint builds a new palette texture and relinks.
    void setFragmentSource(const std::string& source);
    /// Renders the picture once more off-screen at width x height into a new image (owned by the caller)
    /// of mode, decoding the program's values; null, with renderFailure() saying why, when the view
    /// has no usable GL context, the GL cannot make a framebuffer of that size or memory runs out.
    VXImage* renderToImage(int width, int height, VXImage::ImageMode mode, bool stretch);
    /// Why the last renderToImage gave no image, in words for the user; empty after a success.
    QString renderFailure() const { return m_renderFailure; }

    /// The palette strip that the palette texture is made from.
    const QImage& paletteStrip() const { return m_paletteStrip; }
    /// The palette texture's width for a palette of entries colours when the GL's textures hold at
    /// most maxTexture texels: every colour, or an even sample of them when there are too many.
    static int paletteTextureWidth(int entries, int maxTexture);

signals:
    /// A paint is over: the picture is drawn (the first paint also built the palette texture and the
    /// program), or the GL cannot draw it.
    void painted();

protected:
    /// Loads the GL entry points and sets the fixed-function state every paint starts from.
    void initializeGL() override;
    /// The viewport covers the whole widget.
    void resizeGL(int w, int h) override;
    /// Builds the palette texture and the program when needed and draws the quad.
    void paintGL() override;
    /// Sets the view's uniforms on the current program.
    virtual void setUniforms() = 0;

    /// Whole wheel notches of event, forward positive; fractions of a notch from high-resolution
    /// wheels and touch pads add up until they make one.
    int takeWheelNotches(QWheelEvent* event);
    /// Moves x (Left/Right) or y (Up/Down) by step for an arrow key; false for any other key.
    static bool arrowKeyStep(int key, double step, double* x, double* y);
    /// The uniform location of name in the current program.
    GLint uniform(const char* name) const;
    /// The fragment program ":res/shader/<name>.glsl" as GL compiles it: after output_prelude.glsl,
    /// which every generator shares, and after the program named prelude unless that is "".
    static std::string fragmentProgram(const std::string& name, const std::string& prelude = std::string());

    Palette<unsigned int> m_palette; ///< colours of the preview and of every rendered image
    int m_lastMouseX = 0; ///< drag anchor, widget pixels
    int m_lastMouseY = 0; ///< drag anchor, widget pixels
    ShaderProgram m_program;

private:
    void createPaletteTexture();
    /// True when the GL calls beyond OpenGL 1.1 that the view needs are loaded.
    static bool hasEntryPoints();

    GLuint m_paletteTexture = 0; ///< 1D palette texture; 0 before the first paint
    QImage m_paletteStrip; ///< the palette, one pixel per colour
    bool m_initialised = false; ///< palette texture and program built for the current source
    bool m_grayOutput = false; ///< the program writes encoded values instead of colours (off-screen render)
    int m_wheelRemainder = 0; ///< angle delta not yet a whole notch, eighths of a degree
    QString m_renderFailure; ///< reason of the last failed renderToImage; empty after a success
};
