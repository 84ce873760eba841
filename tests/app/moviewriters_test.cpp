// The AVI and WMV writers on their own: what FFmpeg's tools read back from
// their files, their refusals and their failures, which never leave a file.
#include "formats/filesizelimit.h"
#include "movieprobe.h"
#include "testsupport.h"

#include "app/avimoviewriter.h"
#include "app/wmvmoviewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace apptest
{
namespace
{

// Channel values of pixel (x, y) of frame k, top row 0, all different enough
// that a swapped channel, a flipped row or a lost frame shows.
unsigned char blueOf(int x, int y, int k)
{
    // The cast keeps the low eight bits, so the value wraps: pixel (7, 0) of frame 0 gives 259,
    // stored as 3.
    return static_cast<unsigned char>(x * 37 + y * 3 + k * 11);
}
unsigned char greenOf(int x, int y, int k)
{
    // The added 1 makes the three channels differ even at pixel (0, 0) of frame 0 (blue 0, green
    // 1, red 2), so a swapped channel shows from the first pixel on.
    return static_cast<unsigned char>(x * 5 + y * 53 + k * 7 + 1);
}
unsigned char redOf(int x, int y, int k)
{
    // Red grows with the product x * y, so on row 0 and column 0 it depends on k alone, while blue
    // and green still vary there.
    return static_cast<unsigned char>(x * y + k * 29 + 2);
}

// Frame k as the writers take it: blue, green, red, unused; bottom row first.
std::vector<unsigned char> frameBits(int width, int height, int k)
{
    // Four bytes a pixel, so a 7 x 5 frame takes 140 bytes.
    std::vector<unsigned char> bits(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Row y, counted from the top, is stored as row height - 1 - y: with height 5, the top
            // row goes last, at byte offset 4 * 5 * 4 = 80 for x = 0. A writer that fails to turn
            // the rows back fails the byte comparison.
            unsigned char* p = &bits[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
            p[0] = blueOf(x, y, k);
            p[1] = greenOf(x, y, k);
            p[2] = redOf(x, y, k);
            // The fourth byte is filler; expectedFrames has no such byte, so a writer that passed
            // it through as colour would change the decoded size.
            p[3] = 0xEE;
        }
    }
    return bits;
}

// Frames 0..count-1 as ffmpeg decodes them to bgr24, top row first.
QByteArray expectedFrames(int width, int height, int count)
{
    // Three bytes a pixel in blue, green, red order, frames in sequence: 12 frames of 7 x 5 give
    // 1260 bytes, the layout decodedFrames returns.
    QByteArray bytes;
    for (int k = 0; k < count; ++k) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                bytes.append(static_cast<char>(blueOf(x, y, k)));
                bytes.append(static_cast<char>(greenOf(x, y, k)));
                bytes.append(static_cast<char>(redOf(x, y, k)));
            }
        }
    }
    return bytes;
}

HRESULT append(MovieWriter& writer, int width, int height, int k)
{
    // The vector lives until appendFrame returns, which is the only time the writer gets to read
    // the pixels.
    std::vector<unsigned char> bits = frameBits(width, height, k);
    // The depth is always 32 here, matching the four-byte layout of frameBits.
    return writer.appendFrame(width, height, bits.data(), 32);
}

// The texts a writer reports when writing a frame fails, as opposed to refusing a format; the
// shape, size-limit and full-index tests compare against them.
const std::string kAviWriteText = "Unable to Write Video Stream to the output Movie File";
const std::string kWmvWriteText = "Unable to Write Frame";

class MovieWritersTest : public ::testing::Test
{
protected:
    // Each test gets its own empty temporary folder, which is removed with the fixture, so
    // entries() sees only what that test left.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Converts to the local 8-bit encoding, since the writers take a char pointer.
    static QByteArray local(const QString& name) { return QFile::encodeName(name); }
    /// The folder's entries: a failed writer leaves no temporary file behind.
    QStringList entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(MovieWritersTest, AviFramesReadBackExactly)
{
    struct Row {
        const char* name;
        int width;
        int height;
        int frames;
        int rate;
        // Passed to the writer as the size at which a RIFF list is closed and the next one begun.
        std::uint64_t riffLimit;
        bool continued; ///< the movie needs more than one RIFF list
    };
    const Row rows[] = {
        { "one pixel, one frame", 1, 1, 1, 1, AviMovieWriter::kRiffLimit, false },
        { "odd sides", 7, 5, 12, 10, AviMovieWriter::kRiffLimit, false },
        { "sixty a second", 32, 2, 3, 60, AviMovieWriter::kRiffLimit, false },
        // Lists of 8 KiB take about a dozen of these frames each.
        { "continued in OpenDML lists", 16, 9, 200, 25, 8 * 1024, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = path(QString::fromUtf8(row.name) + QStringLiteral(".avi"));
        {
            // Codec 0 writes uncompressed frames, which ffprobe reports as rawvideo. The writer
            // sits in its own block so it is destroyed before ffprobe opens the file.
            AviMovieWriter writer(local(file).constData(), 0, row.rate, row.riffLimit);
            for (int k = 0; k < row.frames; ++k)
                ASSERT_EQ(append(writer, row.width, row.height, k), S_OK) << k;
            ASSERT_EQ(writer.close(), S_OK) << writer.getError();
            EXPECT_EQ(writer.getError(), "Method Succeeded");
        }
        const ProbedVideo video = probeVideo(file);
        EXPECT_EQ(video.codec, QStringLiteral("rawvideo"));
        EXPECT_EQ(video.frames, row.frames);
        // The writer takes a whole number of frames a second, so the rate reads back as that
        // number over 1.
        EXPECT_EQ(video.rate, QStringLiteral("%1/1").arg(row.rate));
        EXPECT_EQ(video.width, row.width);
        EXPECT_EQ(video.height, row.height);
        // Uncompressed frames allow an exact byte comparison, which catches a swapped channel, a
        // flipped row or a lost frame.
        EXPECT_EQ(decodedFrames(file), expectedFrames(row.width, row.height, row.frames));
        // One standard index per RIFF list; the first list alone has the old idx1 index.
        const QByteArray bytes = vxtest::readFile(file);
        // At 16 x 9 x 4 = 576 bytes a frame, an 8 KiB list holds about 14 frames, so 200 frames
        // need well over one list.
        EXPECT_EQ(bytes.count("RIFF") > 1, row.continued);
        EXPECT_EQ(bytes.count("ix00"), bytes.count("RIFF"));
        EXPECT_EQ(bytes.count("idx1"), 1);
    }
}

TEST_F(MovieWritersTest, AviRefusalsNameTheirStepAndLeaveNoFile)
{
    struct Row {
        const char* name;
        std::function<std::unique_ptr<MovieWriter>(const QByteArray&)> make;
        int width;
        int height;
        int depth;
        std::string text;
    };
    // Builds a factory per row. Constructing the writer does not fail; each refusal shows only at
    // the first appendFrame.
    const auto avi = [](std::uint32_t codec, int rate) {
        return [codec, rate](const QByteArray& file) {
            return std::make_unique<AviMovieWriter>(file.constData(), codec, rate);
        };
    };
    const Row rows[] = {
        { "a rate of 0", avi(0, 0), 4, 4, 32, "Unable to Create Video Stream in the Movie File" },
        { "a negative rate", avi(0, -5), 4, 4, 32, "Unable to Create Video Stream in the Movie File" },
        { "a codec", avi(0x44495658, 10), 4, 4, 32,
            "Unable to Create Compressed Stream: Check your CODEC options" },
        { "24 bits a pixel", avi(0, 10), 4, 4, 24, "Unable to Set Video Stream Format" },
        { "no pixels", avi(0, 10), 0, 4, 32, "Unable to Set Video Stream Format" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = path(QStringLiteral("refused.avi"));
        std::unique_ptr<MovieWriter> writer = row.make(local(file));
        // 256 bytes are more than the 64 bytes a 4 x 4 frame of 32 bits needs, so no row reads
        // past the buffer.
        std::vector<unsigned char> bits(64 * 4);
        EXPECT_EQ(writer->appendFrame(row.width, row.height, bits.data(), row.depth), E_FAIL);
        EXPECT_EQ(writer->getError(), row.text);
        // The writer itself refused the format, so there is no system reason to report.
        EXPECT_EQ(writer->getFailureReason(), "") << "not the system's refusal";
        EXPECT_EQ(writer->getState(), MovieWriter::State::Released);
        // Released is final: the text stays that of the first failure.
        EXPECT_EQ(writer->appendFrame(4, 4, bits.data(), 32), E_FAIL);
        EXPECT_EQ(writer->getError(), row.text);
        EXPECT_EQ(writer->close(), E_FAIL);
        // The refusal came before anything was written, and the folder stays empty.
        EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
    }
    // A folder that does not exist fails when the file is created, which for AVI happens at the
    // first frame.
    AviMovieWriter nowhere(local(path(QStringLiteral("missing/folder.avi"))).constData(), 0, 10);
    EXPECT_EQ(append(nowhere, 2, 2, 0), E_FAIL);
    EXPECT_EQ(nowhere.getError(), "Unable to Create the Movie File");
}

TEST_F(MovieWritersTest, WmvFramesAndTimes)
{
    struct Row {
        const char* name;
        int width;
        int height;
        int depth;
        int frames;
        int rate;
    };
    const Row rows[] = {
        { "ten a second", 16, 16, 32, 12, 10 },
        { "odd sides, seven a second", 17, 9, 32, 8, 7 },
        { "one a second", 2, 2, 32, 3, 1 },
        { "sixty a second", 20, 10, 32, 61, 60 },
        { "24 bits a pixel", 8, 6, 24, 5, 3 },
        { "16 bits a pixel", 8, 6, 16, 5, 25 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString file = path(QString::fromUtf8(row.name) + QStringLiteral(".wmv"));
        {
            WmvMovieWriter writer(local(file).constData(), WmvMovieWriter::kVideoProfile, row.rate);
            // Pending after construction means the profile was loaded; frames can follow.
            ASSERT_EQ(writer.getState(), MovieWriter::State::Pending) << writer.getError();
            // The buffer size follows the depth: 8 x 6 at 16 bits is 96 bytes. One flat value is
            // enough, since only counts, sizes and times are checked here.
            std::vector<unsigned char> bits(
                static_cast<std::size_t>(row.width * row.height * row.depth / 8), 0x40);
            for (int k = 0; k < row.frames; ++k)
                ASSERT_EQ(writer.appendFrame(row.width, row.height, bits.data(), row.depth), S_OK) << k;
            ASSERT_EQ(writer.close(), S_OK) << writer.getError();
        }
        const ProbedVideo video = probeVideo(file);
        EXPECT_EQ(video.codec, QStringLiteral("wmv2"));
        EXPECT_EQ(video.frames, row.frames);
        // wmv2 takes even sides only; an odd side gains one.
        EXPECT_EQ(video.width, row.width + row.width % 2);
        EXPECT_EQ(video.height, row.height + row.height % 2);
        std::vector<std::int64_t> expected;
        for (int k = 0; k < row.frames; ++k)
            expected.push_back(std::int64_t(k) * 1000 / row.rate);
        EXPECT_EQ(packetTimes(file), expected);
    }
}

TEST_F(MovieWritersTest, WmvKeepsColoursAndTheRightWayUp)
{
    // Top half orange, bottom half teal; lossy coding moves a channel a little.
    const int width = 32;
    const int height = 32;
    // The fourth byte of each pixel stays 0, as the writer does not use it.
    std::vector<unsigned char> bits(width * height * 4);
    for (int row = 0; row < height; ++row) {
        // Memory row 0 is the bottom of the picture, so rows 0 to 15 are the bottom half, stored
        // as teal (blue 160, green 140, red 20).
        const bool bottom = row < height / 2; // rows arrive bottom first
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &bits[static_cast<std::size_t>((row * width + x) * 4)];
            p[0] = bottom ? 160 : 30;
            p[1] = bottom ? 140 : 120;
            p[2] = bottom ? 20 : 230;
        }
    }
    const QString file = path(QStringLiteral("halves.wmv"));
    {
        WmvMovieWriter writer(local(file).constData(), WmvMovieWriter::kVideoProfile, 10);
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(writer.appendFrame(width, height, bits.data(), 32), S_OK);
        ASSERT_EQ(writer.close(), S_OK);
    }
    const QByteArray frames = decodedFrames(file);
    // 3 frames of 32 x 32 pixels at 3 bytes each come to 9216 bytes.
    ASSERT_EQ(frames.size(), width * height * 3 * 3);
    // Looks only at the first decoded frame, and allows 12 either way for the loss in coding.
    const auto near = [&frames](int x, int y, int b, int g, int r) {
        const char* p = frames.constData() + (y * width + x) * 3;
        EXPECT_NEAR(static_cast<unsigned char>(p[0]), b, 12) << x << "," << y;
        EXPECT_NEAR(static_cast<unsigned char>(p[1]), g, 12) << x << "," << y;
        EXPECT_NEAR(static_cast<unsigned char>(p[2]), r, 12) << x << "," << y;
    };
    // Row 4 from the top lies far from the edge at row 16, where coding blurs the halves together;
    // it should be orange.
    near(width / 2, 4, 30, 120, 230);
    // Row 27 lies well inside the bottom half, which should be teal.
    near(width / 2, height - 5, 160, 140, 20);
}

TEST_F(MovieWritersTest, WmvRefusalsNameTheirStepAndLeaveNoFile)
{
    const QByteArray file = local(path(QStringLiteral("refused.wmv")));
    std::vector<unsigned char> bits(64 * 4);

    WmvMovieWriter unknown(
        file.constData(), QUuid(QStringLiteral("{00000000-1111-2222-3333-444444444444}")), 10);
    // An unknown profile is refused already in the constructor, so the writer starts Released and
    // every later call fails with that same text.
    EXPECT_EQ(unknown.getState(), MovieWriter::State::Released);
    EXPECT_EQ(unknown.getError(), "Unable to Load System Profile");
    EXPECT_EQ(unknown.appendFrame(4, 4, bits.data(), 32), E_FAIL);
    EXPECT_EQ(unknown.getError(), "Unable to Load System Profile");

    // An empty name is refused in the constructor too, before any profile is used.
    WmvMovieWriter unnamed("", WmvMovieWriter::kVideoProfile, 10);
    EXPECT_EQ(unnamed.getError(), "Unable to Convert Output Filename");
    EXPECT_EQ(unnamed.appendFrame(4, 4, bits.data(), 32), E_FAIL);

    struct Row {
        const char* name;
        int rate;
        int depth;
        int width;
        std::string text;
    };
    // Unlike AVI, every format refusal of the WMV writer reports the same step.
    const Row rows[] = {
        { "a rate of 0", 0, 32, 4, "Unable to Set Media Type" },
        { "a negative rate", -1, 32, 4, "Unable to Set Media Type" },
        { "8 bits a pixel", 10, 8, 4, "Unable to Set Media Type" },
        { "no pixels", 10, 32, 0, "Unable to Set Media Type" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WmvMovieWriter writer(file.constData(), WmvMovieWriter::kVideoProfile, row.rate);
        // Construction succeeded; each refusal comes at the first frame, when the media type is
        // set.
        ASSERT_EQ(writer.getState(), MovieWriter::State::Pending);
        EXPECT_EQ(writer.appendFrame(row.width, 4, bits.data(), row.depth), E_FAIL);
        EXPECT_EQ(writer.getError(), row.text);
        EXPECT_EQ(writer.getFailureReason(), "") << "not the system's refusal";
        EXPECT_EQ(writer.close(), E_FAIL);
    }
    // For WMV a missing folder shows as the failure to start writing, not as a failure to create
    // the file.
    WmvMovieWriter nowhere(
        local(path(QStringLiteral("missing/folder.wmv"))).constData(), WmvMovieWriter::kVideoProfile, 10);
    EXPECT_EQ(nowhere.appendFrame(4, 4, bits.data(), 32), E_FAIL);
    EXPECT_EQ(nowhere.getError(), "Unable to Initialize Writing");
    // None of the refusals above left a file in the folder.
    EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
}

// Both writers: what they do before, between and after frames.
struct WriterKind {
    const char* name;
    const char* suffix;
    std::function<std::unique_ptr<MovieWriter>(const QByteArray&)> make;
    // The text of a failed frame write, the same one the limit and shape tests expect.
    std::string writeText;
    std::string createText; ///< the text of a file that cannot be created
};

// Both factories write 10 frames a second; AVI uses codec 0, WMV the video profile.
std::vector<WriterKind> writerKinds()
{
    return {
        { "AVI", ".avi",
            [](const QByteArray& f) { return std::make_unique<AviMovieWriter>(f.constData(), 0, 10); },
            kAviWriteText, "Unable to Create the Movie File" },
        { "WMV", ".wmv",
            [](const QByteArray& f) {
                return std::make_unique<WmvMovieWriter>(f.constData(), WmvMovieWriter::kVideoProfile, 10);
            },
            kWmvWriteText, "Unable to Initialize Writing" },
    };
}

TEST_F(MovieWritersTest, NoFrameWritesNoMovie)
{
    for (const WriterKind& kind : writerKinds()) {
        SCOPED_TRACE(kind.name);
        const QString file = path(QStringLiteral("empty") + QString::fromLatin1(kind.suffix));
        std::unique_ptr<MovieWriter> writer = kind.make(local(file));
        // Closing with no frame succeeds and creates nothing: the file is only made once there is
        // a frame.
        EXPECT_EQ(writer->close(), S_OK);
        EXPECT_EQ(writer->getError(), "Method Succeeded");
        EXPECT_EQ(writer->getState(), MovieWriter::State::Released);
        EXPECT_TRUE(entries().isEmpty());
    }
}

TEST_F(MovieWritersTest, FramesOfAnotherShapeFail)
{
    struct Shape {
        const char* name;
        int width;
        int height;
        int depth;
    };
    const Shape shapes[] = { { "wider", 6, 4, 32 }, { "taller", 4, 6, 32 }, { "shallower", 4, 4, 24 } };
    for (const WriterKind& kind : writerKinds()) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(kind.name) + ", " + shape.name);
            const QString file = path(QStringLiteral("shapes") + QString::fromLatin1(kind.suffix));
            std::unique_ptr<MovieWriter> writer = kind.make(local(file));
            // The first frame fixes the movie's shape at 4 x 4 and 32 bits.
            ASSERT_EQ(append(*writer, 4, 4, 0), S_OK);
            std::vector<unsigned char> bits(6 * 6 * 4);
            EXPECT_EQ(writer->appendFrame(shape.width, shape.height, bits.data(), shape.depth), E_FAIL);
            EXPECT_EQ(writer->getError(), kind.writeText);
            // After the failure the writer is released, so even a frame of the right shape now
            // fails.
            EXPECT_EQ(append(*writer, 4, 4, 1), E_FAIL);
            EXPECT_EQ(writer->close(), E_FAIL);
            // The frame already written is not kept: the partial file is gone.
            EXPECT_TRUE(entries().isEmpty()) << entries().join(' ').toStdString();
        }
    }
}

TEST_F(MovieWritersTest, WriteFailuresKeepTheOldFile)
{
    for (const WriterKind& kind : writerKinds()) {
        SCOPED_TRACE(kind.name);
        const QString file = path(QStringLiteral("movie") + QString::fromLatin1(kind.suffix));
        const int frames = 40;
        // Returns the writer at the first failed frame without closing it, so its error and state
        // can be checked afterwards.
        const auto writeMovie = [&]() {
            std::unique_ptr<MovieWriter> writer = kind.make(local(file));
            for (int k = 0; k < frames; ++k) {
                if (append(*writer, 64, 48, k) != S_OK)
                    return writer;
            }
            writer->close();
            return writer;
        };
        // The unlimited run gives the size and bytes of a good movie, against which the limits are
        // set and the old file is checked.
        ASSERT_EQ(writeMovie()->getError(), "Method Succeeded");
        const qint64 size = QFile(file).size();
        const QByteArray good = vxtest::readFile(file);

        // Half way: a frame fails. One byte short: only the closing index or trailer fails.
        for (const rlim_t limit : { static_cast<rlim_t>(size / 2), static_cast<rlim_t>(size - 1) }) {
            SCOPED_TRACE(limit);
            std::unique_ptr<MovieWriter> failed;
            {
                // The limit lasts only for this block, so reading the file back afterwards is not
                // capped.
                vxtest::FileSizeLimit cap(limit);
                failed = writeMovie();
            }
            EXPECT_EQ(failed->getError(), kind.writeText);
            // The limit makes the system refuse the write with EFBIG.
            EXPECT_EQ(failed->getFailureReason(), "File too large");
            EXPECT_EQ(failed->getState(), MovieWriter::State::Released);
            // The good movie is unchanged byte for byte, and it is the folder's only entry: the
            // failed run neither replaced it nor left a file of its own.
            EXPECT_EQ(vxtest::readFile(file), good);
            EXPECT_EQ(entries(), QStringList { QFileInfo(file).fileName() });
        }
        // Removing the movie keeps it out of the next kind's entries() check.
        QFile::remove(file);
    }
}

TEST_F(MovieWritersTest, AFileThatCannotBeCreatedGivesTheSystemsReason)
{
    // A regular file named "plain", used below as though it were a folder.
    vxtest::writeFile(path(QStringLiteral("plain")), "a file");
    const struct {
        const char* folder;
        std::string reason;
    } rows[] = {
        { "missing", "No such file or directory" },
        // Refused even to root, unlike a folder without write permission.
        { "plain", "Not a directory" },
    };
    for (const WriterKind& kind : writerKinds()) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(kind.name) + " in " + row.folder);
            const QString file = path(
                QString::fromLatin1(row.folder) + QStringLiteral("/movie") + QLatin1String(kind.suffix));
            std::unique_ptr<MovieWriter> writer = kind.make(local(file));
            EXPECT_EQ(append(*writer, 4, 4, 0), E_FAIL);
            EXPECT_EQ(writer->getError(), kind.createText);
            EXPECT_EQ(writer->getFailureReason(), row.reason);
            // After each failure the folder holds only "plain"; no movie was created.
            EXPECT_EQ(entries(), QStringList { "plain" });
        }
    }
}

TEST_F(MovieWritersTest, FileNamesAreOpenedAsTheyAre)
{
    // Past the 259 characters of the old API, and outside ASCII.
    QString folder = m_dir.path();
    // Four levels of 60 characters each add more than 240 characters to the temporary path.
    for (int i = 0; i < 4; ++i)
        folder += QStringLiteral("/") + QString(60, QChar(u'ü'));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const WriterKind& kind : writerKinds()) {
        SCOPED_TRACE(kind.name);
        const QString file
            = folder + QStringLiteral("/Farbe ä€😀 'quote' ") + QString::fromLatin1(kind.suffix);
        // The full name goes past 259 characters, so the writer must not cut or shorten it.
        ASSERT_GT(file.size(), 259);
        std::unique_ptr<MovieWriter> writer = kind.make(local(file));
        ASSERT_EQ(append(*writer, 4, 4, 0), S_OK) << writer->getError();
        ASSERT_EQ(writer->close(), S_OK) << writer->getError();
        // ffprobe opens the same name and finds the one frame, so the file was written under the
        // name it was given.
        EXPECT_EQ(probeVideo(file).frames, 1);
    }
}

TEST_F(MovieWritersTest, AviFailsCleanlyWhenTheSuperIndexIsFull)
{
    const QString file = path(QStringLiteral("full.avi"));
    // Lists of 256 bytes hold two 4 x 4 frames each; the super index has room for 256 lists.
    AviMovieWriter writer(local(file).constData(), 0, 10, 256);
    int written = 0;
    // The bound of 2000 ends the loop even if the writer never fails.
    while (written < 2000 && append(writer, 4, 4, written) == S_OK)
        ++written;
    // More than 256 frames means the movie continued over many lists before the index filled up.
    EXPECT_GT(written, 256);
    EXPECT_LT(written, 2000);
    EXPECT_EQ(writer.getError(), kAviWriteText);
    // The failure at the full index removes what was written, as the other write failures do.
    EXPECT_TRUE(entries().isEmpty());
}

} // namespace
} // namespace apptest
