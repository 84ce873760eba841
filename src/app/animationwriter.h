#pragma once
// The animation export's front end to its file writers: animated GIF, AVI or
// WMV, chosen by the destination's suffix, behind open, write-frame and close.

#include "app/moviewriter.h"

#include <QCoreApplication>
#include <QString>

#include <gif_lib.h>

#include <memory>
#include <vector>

class VXImage;

/// Writes the frames of one animation file.
class AnimationWriter
{
    Q_DECLARE_TR_FUNCTIONS(AnimationWriter)

public:
    AnimationWriter();
    /// Closes what is still open; an unfinished file is dropped and the target left as it was.
    ~AnimationWriter();
    AnimationWriter(const AnimationWriter&) = delete;
    AnimationWriter& operator=(const AnimationWriter&) = delete;

    /// Opens the writer of fileName's suffix ("gif", "avi" or "wmv", in any case) for
    /// framesPerSecond frames a second (at least 1 for GIF; the movie writers refuse a lower rate
    /// at the first frame). GIF needs an indexed 8-bit image, whose palette becomes the colour
    /// map and whose size the screen's; the movie writers open their file with the first frame.
    /// frames is not used. False with getError() on failure.
    bool open(const QString& fileName, int framesPerSecond, int frames, const VXImage* image);
    /// Whether frames rotate pixel indices (GIF) rather than the palette (movies).
    bool writesIndices() const { return m_suffix == QLatin1String("gif"); }
    /// Appends frame: for GIF its indexed picture, shown 100 / rate hundredths of a second; for
    /// movies its 32-bit picture. False with getError() on failure, which ends the file.
    bool writeFrame(const VXImage* frame);
    /// Finishes the file and puts it in place of the destination; false with getError() when that
    /// fails (nothing is then left at the destination) or when nothing is open.
    bool close();
    /// Drops the unfinished file: the destination keeps what it held and no temporary file stays.
    /// A GIF write that failed before leaves its reason in failureReason().
    void discard();
    /// The text of the last failure.
    const QString& getError() const { return m_error; }
    /// The system's reason for the last failure ("No space left on device"); "" when it gave none.
    const QString& failureReason() const { return m_failureReason; }

private:
    /// The failure text of a GIF file that could not be written.
    QString cannotWriteText() const;
    /// Takes the movie writer's failure text and reason.
    void takeMovieFailure();

    QString m_error; ///< see getError()
    QString m_failureReason; ///< see failureReason()
    QString m_suffix; ///< suffix of the destination in lower case
    QString m_fileName; ///< the destination
    GifFileType* m_gif = nullptr; ///< owned; open GIF file, null when none
    std::unique_ptr<MovieWriter> m_movie; ///< AVI or WMV writer; null when none
    int m_framesPerSecond = 0; ///< rate given to open
    std::vector<unsigned char> m_frameBits; ///< a movie frame bottom row first, reused
};
