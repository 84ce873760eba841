#pragma once
// What FFmpeg's own tools read from a movie file: the video stream's frame
// count, rate and size, its decoded pixels and its presentation times.

#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace apptest
{

/// The first video stream as ffprobe reports it after reading every frame.
struct ProbedVideo {
    QString codec; ///< "" when ffprobe found no video stream
    int frames = -1; ///< frames decoded
    QString rate; ///< "num/den" frames a second
    int width = 0;
    int height = 0;
};

inline ProbedVideo probeVideo(const QString& path)
{
    const vxtest::ProcessResult probe = vxtest::runProcess(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
            QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name,nb_read_frames,r_frame_rate,width,height"),
            QStringLiteral("-of"), QStringLiteral("json"), path });
    ProbedVideo video;
    const QJsonArray streams
        = QJsonDocument::fromJson(probe.out).object().value(QStringLiteral("streams")).toArray();
    if (probe.exitCode != 0 || streams.isEmpty())
        return video;
    const QJsonObject stream = streams.first().toObject();
    video.codec = stream.value(QStringLiteral("codec_name")).toString();
    video.frames = stream.value(QStringLiteral("nb_read_frames")).toString().toInt();
    video.rate = stream.value(QStringLiteral("r_frame_rate")).toString();
    video.width = stream.value(QStringLiteral("width")).toInt();
    video.height = stream.value(QStringLiteral("height")).toInt();
    return video;
}

/// Every decoded frame as packed 24-bit blue, green, red pixels, top row first, one frame after another.
inline QByteArray decodedFrames(const QString& path)
{
    const vxtest::ProcessResult decoded = vxtest::runProcess(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgr24"),
            QStringLiteral("-") });
    return decoded.exitCode == 0 ? decoded.out : QByteArray();
}

/// Presentation time of each packet of the video stream, in the stream's time base.
inline std::vector<std::int64_t> packetTimes(const QString& path)
{
    const vxtest::ProcessResult probe = vxtest::runProcess(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
            QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("packet=pts"),
            QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    std::vector<std::int64_t> times;
    for (const QByteArray& line : probe.out.split('\n')) {
        if (!line.trimmed().isEmpty())
            times.push_back(line.trimmed().toLongLong());
    }
    return times;
}

} // namespace apptest
