/*
 * An OpenGL widget that draws a generator's fragment program over a full-view quad, colouring
 * values through a 1D palette texture. paintGL links the program and builds the texture lazily on
 * the first paint after construction or setFragmentSource. It then lets a subclass set its
 * uniforms in setUniforms and emits painted on every exit. renderToImage repeats the same paint
 * into an off-screen framebuffer of the requested size, with the "gray" uniform on so the program
 * writes values. It reads the pixels back, decodes them with decodeGenImage, and restores the
 * on-screen state.
 */
#include "img_gen/genimagewidget.h"

#include "img_gen/genimagedecoder.h"
#include "img_gen/readtextresource.h"
#include "utils/largebufferallocator.h"

#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>

namespace
{
constexpr int NOTCH = 120; // angle delta of one wheel notch, eighths of a degree
} // namespace

GenImageWidget::GenImageWidget(
    QWidget* parent, const Palette<unsigned int>& palette, const std::string& fragmentSource)
    : QOpenGLWidget(parent)
    , m_palette(palette)
    , m_program(fragmentSource, readTextResource(":res/shader/default_vshader.glsl"))
{
    // The palette strip must exist before the first paint, since createPaletteTexture uploads it.
    setPalette(palette);
    setCursor(Qt::CrossCursor);
}

GenImageWidget::~GenImageWidget()
{
    // Without a valid context no GL objects were created, and makeCurrent would have nothing to
    // bind.
    if (!isValid())
        return;
    makeCurrent();
    if (hasEntryPoints()) {
        glDeleteTextures(1, &m_paletteTexture);
        if (m_program.program() != 0)
            glDeleteProgram(m_program.program());
    }
    doneCurrent();
}

void GenImageWidget::setPalette(const Palette<unsigned int>& palette)
{
    m_palette = palette;
    // One RGBA texel per palette colour; the GL texture is built from this strip later, in
    // createPaletteTexture.
    m_paletteStrip = QImage(static_cast<int>(palette.colors.size()), 1, QImage::Format_RGBA8888);
    auto* texel = m_paletteStrip.bits();
    for (const RGBAColor<unsigned int>& c : palette.colors) {
        *texel++ = static_cast<uchar>(c.r >> 8);
        *texel++ = static_cast<uchar>(c.g >> 8);
        *texel++ = static_cast<uchar>(c.b >> 8);
        *texel++ = 255;
    }
}

void GenImageWidget::setFragmentSource(const std::string& source)
{
    m_program.setFragmentSource(source);
    // Clearing the flag makes the next paintGL rebuild the palette texture and relink the program.
    m_initialised = false;
}

int GenImageWidget::paletteTextureWidth(int entries, int maxTexture)
{
    // Example: 10000 colours with a 8192-texel limit give 8192; a reported limit of 0 still allows
    // one texel.
    return std::min(entries, std::max(maxTexture, 1));
}

bool GenImageWidget::hasEntryPoints()
{
    // These GL functions are loaded by glewInit, so a null pointer means the context lacks the
    // needed version or extension.
    return glCreateShader != nullptr && glGenFramebuffers != nullptr && glUniform1i != nullptr;
}

void GenImageWidget::createPaletteTexture()
{
    // An existing texture is released first, so reinitialising does not leave the previous one
    // allocated.
    if (m_paletteTexture != 0)
        glDeleteTextures(1, &m_paletteTexture);
    glGenTextures(1, &m_paletteTexture);
    glBindTexture(GL_TEXTURE_1D, m_paletteTexture);
    // Nearest filtering makes each value pick exactly one palette colour, never a blend of two
    // neighbours.
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    const int entries = m_paletteStrip.width();
    const int width = paletteTextureWidth(entries, maxTexture);
    // A palette longer than the GL's textures is sampled evenly: texel i shows
    // the colour a value at its place picks from the whole palette.
    QImage strip = m_paletteStrip;
    if (width < entries) {
        strip = QImage(width, 1, QImage::Format_RGBA8888);
        const auto* source = reinterpret_cast<const quint32*>(m_paletteStrip.constBits());
        auto* target = reinterpret_cast<quint32*>(strip.bits());
        for (int i = 0; i < width; ++i)
            target[i] = source[static_cast<qint64>(i) * entries / width];
    }
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, width, 0, GL_RGBA, GL_UNSIGNED_BYTE, strip.constBits());
    glEnable(GL_TEXTURE_1D);
}

void GenImageWidget::initializeGL()
{
    // glewInit loads the function pointers that hasEntryPoints checks; renderToImage calls this
    // again to reset state for the off-screen pass.
    glewInit();
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // Resets the matrix, so the aspect scaling from a previous render does not accumulate.
    glLoadIdentity();
}

void GenImageWidget::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
}

void GenImageWidget::paintGL()
{
    // The guard emits painted on every return, including the early one when the GL lacks the
    // needed functions.
    const auto over = qScopeGuard([this] { emit painted(); });
    if (!hasEntryPoints())
        return;
    if (!m_initialised) {
        createPaletteTexture();
        m_program.link();
        m_initialised = true;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // setUniforms runs after the program is current, because glUniform calls apply to the current
    // program.
    glUseProgram(m_program.program());
    // Set on every paint: a relink gives a program whose "gray" is back at its initial 0.
    glUniform1i(uniform("gray"), m_grayOutput ? 1 : 0);
    setUniforms();
    glEnable(GL_TEXTURE_1D);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_1D, m_paletteTexture);
    // The quad covers clip space from -1 to 1 with texture coordinates 0 to 1, so the program
    // shades every pixel of the viewport.
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex2d(-1, -1);
    glTexCoord2d(1, 0);
    glVertex2d(1, -1);
    glTexCoord2d(1, 1);
    glVertex2d(1, 1);
    glTexCoord2d(0, 1);
    glVertex2d(-1, 1);
    glEnd();
}

GLint GenImageWidget::uniform(const char* name) const
{
    // Returns -1 for a name the program does not use, and GL ignores glUniform calls at location
    // -1.
    return glGetUniformLocation(m_program.program(), name);
}

// tools/check_shaders.sh joins the programs the same way for glslangValidator.
std::string GenImageWidget::fragmentProgram(const std::string& name, const std::string& prelude)
{
    const auto file
        = [](const std::string& program) { return readTextResource(":res/shader/" + program + ".glsl"); };
    // The pieces are joined in order: the output prelude, the optional prelude, then the named
    // program; an empty prelude name adds nothing.
    return file("output_prelude") + (prelude.empty() ? std::string() : file(prelude)) + file(name);
}

bool GenImageWidget::arrowKeyStep(int key, double step, double* x, double* y)
{
    switch (key) {
    case Qt::Key_Left:
        *x -= step;
        return true;
    case Qt::Key_Right:
        *x += step;
        return true;
    // Up raises y and Down lowers it, matching GL's upward y axis.
    case Qt::Key_Up:
        *y += step;
        return true;
    case Qt::Key_Down:
        *y -= step;
        return true;
    default:
        // False means the key is not an arrow, so the caller can handle it another way.
        return false;
    }
}

int GenImageWidget::takeWheelNotches(QWheelEvent* event)
{
    // Partial wheel deltas accumulate across events: two deltas of 60 give 0 notches, then 1.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / NOTCH;
    // Integer division truncates toward zero, so a delta of -130 gives -1 notch and keeps -10 for
    // the next event.
    m_wheelRemainder -= notches * NOTCH;
    return notches;
}

VXImage* GenImageWidget::renderToImage(int width, int height, VXImage::ImageMode mode, bool stretch)
{
    m_renderFailure.clear();
    if (!isValid()) {
        m_renderFailure = tr("The generator view has no OpenGL context.");
        return nullptr;
    }
    makeCurrent();
    if (!hasEntryPoints()) {
        // A context whose functions were never loaded, for example one that has not painted yet,
        // gets one more chance to load them.
        glewInit();
        if (!hasEntryPoints()) {
            const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
            m_renderFailure
                = tr("OpenGL 2 with framebuffer objects is missing; the graphics driver "
                     "offers OpenGL %1.")
                      .arg(version != nullptr ? QString::fromLatin1(version) : QStringLiteral("1.1"));
            doneCurrent();
            return nullptr;
        }
    }
    GLint maxRenderbuffer = 0;
    GLint maxViewport[2] = { 0, 0 };
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    // The limit is the smaller of the renderbuffer and viewport sizes per axis; both must hold the
    // image.
    if (width < 1 || height < 1 || width > std::min(maxRenderbuffer, maxViewport[0])
        || height > std::min(maxRenderbuffer, maxViewport[1])) {
        doneCurrent();
        m_renderFailure = tr("OpenGL renders at most %1 pixels on a side; the image is %2 x %3 pixels.")
                              .arg(std::min({ maxRenderbuffer, maxViewport[0], maxViewport[1] }))
                              .arg(width)
                              .arg(height);
        return nullptr;
    }

    // Pending errors are drained so the check after the framebuffer setup sees only errors from
    // that setup.
    while (glGetError() != GL_NO_ERROR) { }
    GLuint framebuffer = 0;
    GLuint buffers[2] = { 0, 0 };
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    // A depth attachment is needed because initializeGL enables the depth test for this pass.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);

    VXImage* image = nullptr;
    if (glGetError() != GL_NO_ERROR || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        m_renderFailure = tr("OpenGL could not make a framebuffer of %1 x %2 pixels.").arg(width).arg(height);
    } else {
        // With gray output on, paintGL sets the "gray" uniform to 1, so the program writes values
        // instead of palette colours.
        m_grayOutput = true;
        resizeGL(width, height);
        initializeGL();
        // The view is square: the longer side of the image spans all of it,
        // the shorter side its middle, and pixels stay square.
        if (width < height)
            glScaled(static_cast<double>(height) / width, 1, 1);
        else if (width > height)
            glScaled(1, static_cast<double>(width) / height, 1);
        paintGL();
        // Rows of four-byte pixels are always 4-byte aligned, which matches the pack alignment set
        // below.
        const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
        auto* pixels = static_cast<unsigned char*>(allocateLargeBuffer(bytes));
        if (pixels != nullptr) {
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
            image = decodeGenImage(pixels, width, height, mode, stretch, m_palette);
            freeLargeBuffer(pixels);
        }
        // A null image covers both a failed pixel buffer and a failed decode, and both are
        // reported as lack of memory.
        if (image == nullptr)
            m_renderFailure
                = tr("There is not enough memory for an image of %1 x %2 pixels.").arg(width).arg(height);
    }

    // Leave the view as it paints on screen.
    glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
    // The framebuffer and renderbuffers are deleted on both paths, since they were created before
    // the completeness check.
    glDeleteRenderbuffers(2, buffers);
    glDeleteFramebuffers(1, &framebuffer);
    m_grayOutput = false;
    if (m_program.program() != 0) {
        glUseProgram(m_program.program());
        // The program keeps the uniform's value, so it is set back to 0 for the next on-screen
        // paint.
        glUniform1i(uniform("gray"), 0);
    }
    const qreal ratio = devicePixelRatioF();
    // The viewport is restored in device pixels, which is the widget's size times its pixel ratio.
    resizeGL(qRound(this->width() * ratio), qRound(this->height() * ratio));
    glLoadIdentity();
    doneCurrent();
    return image;
}
