/*
 * Picks a GIF or movie writer by the destination's lower-case suffix, then sends writeFrame and
 * close to whichever is set: a raw GifFileType handle or a MovieWriter. The expected order is
 * open, then writeFrame for each frame, then close or discard. discard frees either writer, and
 * the destructor calls it, so an unclosed file is dropped. Failures leave their text in m_error
 * and the system's reason in m_failureReason.
 */
#include "app/animationwriter.h"

#include "app/avimoviewriter.h"
#include "app/wmvmoviewriter.h"
#include "formats/gifanimationwriter.h"
#include "formats/gifimage.h"
#include "formats/gifoutputfile.h"
#include "model/vximage.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstring>

AnimationWriter::AnimationWriter() = default;

AnimationWriter::~AnimationWriter()
{
    discard();
}

void AnimationWriter::discard()
{
    if (m_gif != nullptr) {
        // Closing a failed file drops it and tells why a frame could not be written.
        GifOutputFile::markFailed(m_gif);
        GifAnimationWriter::close(m_gif, &m_failureReason);
        m_gif = nullptr;
    }
    m_movie.reset();
}

QString AnimationWriter::cannotWriteText() const
{
    return tr("Could not write destination file '%1'.").arg(m_fileName);
}

void AnimationWriter::takeMovieFailure()
{
    m_error = QString::fromUtf8(m_movie->getError().c_str());
    m_failureReason = QString::fromStdString(m_movie->getFailureReason());
}

bool AnimationWriter::open(const QString& fileName, int framesPerSecond, int frames, const VXImage* image)
{
    // Reopening first drops any unfinished file, and the old reason is cleared so it is not
    // reported again.
    discard();
    m_failureReason.clear();
    m_framesPerSecond = framesPerSecond;
    m_fileName = fileName;
    // "X.GIF" is a GIF as much as "x.gif".
    m_suffix = QFileInfo(fileName).suffix().toLower();
    // The name goes to the movie writers in the file system's own encoding,
    // whole: the file opened is the one the user chose.
    const QByteArray localName = QFile::encodeName(fileName);
    if (m_suffix == QLatin1String("gif")) {
        // GIF frames are the picture's own bytes: other modes have no such bytes to rotate.
        if (image == nullptr || image->mode != VXImage::MODE_INDEXED_8BIT || image->getQImage() == nullptr) {
            m_error = tr("A GIF animation needs an 8-bit indexed image.");
            return false;
        }
        // Below 1 frame a second, m_gif stays null and open fails, which also keeps 100 /
        // m_framesPerSecond in writeFrame from dividing by zero.
        if (framesPerSecond >= 1)
            m_gif = GifAnimationWriter::open(gifColorMapPalette(*image->getQImage(), image->palette), frames,
                image->width, image->height, fileName, &m_failureReason);
        if (m_gif == nullptr) {
            m_error = tr("Could not open destination file '%1'.").arg(fileName);
            return false;
        }
    } else if (m_suffix == QLatin1String("avi")) {
        // No check here: the movie writers report open failures at the first frame.
        m_movie = std::make_unique<AviMovieWriter>(localName.constData(), 0, framesPerSecond);
    } else if (m_suffix == QLatin1String("wmv")) {
        m_movie = std::make_unique<WmvMovieWriter>(
            localName.constData(), WmvMovieWriter::kVideoProfile, framesPerSecond);
    } else {
        m_error = tr("Unkown export format '%1'.").arg(QFileInfo(fileName).suffix());
        return false;
    }
    return true;
}

bool AnimationWriter::writeFrame(const VXImage* frame)
{
    const QImage* picture = frame != nullptr ? frame->getQImage() : nullptr;
    if (m_gif != nullptr) {
        // The delay is an integer count of hundredths: 25 fps gives 4, 30 fps gives 3, and
        // anything above 100 gives 0.
        if (picture != nullptr && GifAnimationWriter::addFrame(m_gif, *picture, 100 / m_framesPerSecond))
            return true;
        // Discarding does not touch m_error, so the text set afterwards stays.
        discard();
        m_error = cannotWriteText();
        return false;
    }
    if (!m_movie)
        return false;
    // The movie writers take rows bottom first, without padding.
    void* bits = nullptr;
    int width = 0;
    int height = 0;
    int depth = 0;
    if (picture != nullptr && !picture->isNull()) {
        width = picture->width();
        height = picture->height();
        depth = picture->depth();
        // Rows are copied mirrored. For example, at 640 wide and 32 bits a row is 2560 bytes, and
        // with height 480, row 0 lands in slot 479.
        const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(depth / 8);
        // The buffer is a member, so its capacity carries over from frame to frame.
        m_frameBits.resize(rowBytes * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            std::memcpy(m_frameBits.data() + rowBytes * static_cast<std::size_t>(height - 1 - y),
                picture->constScanLine(y), rowBytes);
        bits = m_frameBits.data();
    }
    if (m_movie->appendFrame(width, height, bits, depth) == S_OK)
        return true;
    takeMovieFailure();
    return false;
}

bool AnimationWriter::close()
{
    if (m_gif != nullptr) {
        const bool closed = GifAnimationWriter::close(m_gif, &m_failureReason);
        // Cleared even when closing fails, so discard and the destructor never close the handle a
        // second time.
        m_gif = nullptr;
        if (!closed)
            m_error = cannotWriteText();
        return closed;
    }
    if (!m_movie)
        return false;
    const bool closed = m_movie->close() == S_OK;
    if (!closed)
        takeMovieFailure();
    // Reset either way, so the destructor's discard has no movie left to drop.
    m_movie.reset();
    return closed;
}
