// Applying a palette to a folder of images: which files are taken, what is
// written, read back by Pillow, and what is refused.
#include "img_manip/imagebatchapply.h"

#include "fifowatchdog.h"

#include "img_manip/imageconverter.h"
#include "model/palettedb.h"
#include "quantizetestsupport.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

/// Four colours far apart, so that an index is told by its colour.
Palette<unsigned int> fourColours()
{
    Palette<unsigned int> palette;
    for (unsigned int rgb : { 0x102030u, 0xF01010u, 0x20E020u, 0x3030D0u })
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    return palette;
}

class ImageBatchApplyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_source.isValid());
        ASSERT_TRUE(m_target.isValid());
        // Three pictures Qt reads (one with an upper-case suffix), one broken,
        // one that is no image by its suffix and one in a subfolder.
        const vxtest::ProcessResult made = vxtest::runPython(QStringLiteral(R"PY(
import os, sys
import numpy as np
from PIL import Image
out = sys.argv[1]
ys, xs = np.mgrid[0:3, 0:5]
rgb = np.stack([xs * 1, ys * 1, xs + ys], axis=-1).astype(np.uint8)
Image.fromarray(rgb, "RGB").save(f"{out}/a.png")
Image.fromarray((xs + 2 * ys).astype(np.uint8), "L").save(f"{out}/c.PNG")
pal = Image.fromarray((xs % 2).astype(np.uint8), "P")
pal.putpalette([0, 0, 0, 3, 3, 3])
pal.save(f"{out}/b.gif")
open(f"{out}/broken.png", "w").write("not a picture\n")
open(f"{out}/notes.txt", "w").write("3 3 3\n")
os.mkdir(f"{out}/sub")
Image.fromarray(rgb, "RGB").save(f"{out}/sub/d.png")
)PY"),
            { m_source.path() });
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        m_converter.setPalette(fourColours());
    }

    /// Pillow's mode, width, height and, per pixel, the palette index (indices) or the colour of a
    /// written file.
    static QStringList readBack(const QString& file, bool indices = false)
    {
        const vxtest::ProcessResult read = vxtest::runPython(QStringLiteral(R"PY(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
values = list(image.getdata()) if sys.argv[2] == "1" else ["%02x%02x%02x" % p for p in image.convert("RGB").getdata()]
print(image.mode, *image.size, *values)
)PY"),
            { file, indices ? "1" : "0" });
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        return QString::fromLatin1(read.out).trimmed().split(QLatin1Char(' '));
    }

    QTemporaryDir m_source;
    QTemporaryDir m_target;
    PaletteDB m_collection;
    ImageConverter m_converter { &m_collection };
};

TEST_F(ImageBatchApplyTest, WritesEveryPictureOnThePalette)
{
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_target.path(), QStringLiteral(".png"), m_converter);
    EXPECT_EQ(result.found, 4);
    EXPECT_EQ(result.failed, QStringList { m_source.filePath("broken.png") });
    EXPECT_EQ(QDir(m_target.path()).entryList(QDir::Files), (QStringList { "a.png", "b.png", "c.png" }));

    // Brightness (r + g + b) / 3 picks the entry; past the palette's end, its last one.
    const char* colours[] = { "102030", "f01010", "20e020", "3030d0" };
    // 8-bit results are written as palette pictures.
    QStringList expected { "P", "5", "3" };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected << colours[std::min((x + y + (x + y)) / 3, 3)];
    EXPECT_EQ(readBack(m_target.filePath("a.png")), expected);
    expected = QStringList { "P", "5", "3" };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected << colours[std::min(x + 2 * y, 3)];
    EXPECT_EQ(readBack(m_target.filePath("c.png")), expected);
}

TEST_F(ImageBatchApplyTest, GifKeepsThePaletteIndices)
{
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_target.path(), QStringLiteral(".gif"), m_converter);
    EXPECT_EQ(result.failed, QStringList { m_source.filePath("broken.png") });
    QStringList expected { "P", "5", "3" };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            expected << QString::number(x % 2 * 3); // brightness 0 or 3
    EXPECT_EQ(readBack(m_target.filePath("b.gif"), true), expected);
    // Brightness past the four colours keeps its index and shows the last colour, as on screen.
    const char* colours[] = { "102030", "f01010", "20e020", "3030d0" };
    expected = QStringList { "P", "5", "3" };
    QStringList indices = expected;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            expected << colours[std::min(x + 2 * y, 3)];
            indices << QString::number(x + 2 * y);
        }
    }
    EXPECT_EQ(readBack(m_target.filePath("c.gif")), expected);
    EXPECT_EQ(readBack(m_target.filePath("c.gif"), true), indices);

    // A continuous result has no 8-bit indices to write as GIF.
    m_converter.setMode(4, false);
    QTemporaryDir other;
    const ImageBatchResult continuous
        = applyToFolder(m_source.path(), other.path(), QStringLiteral(".gif"), m_converter);
    EXPECT_EQ(continuous.found, 4);
    EXPECT_EQ(continuous.failed.size(), 4);
    EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageBatchApplyTest, NeverWritesOverItsSource)
{
    const QByteArray before = vxtest::readFile(m_source.filePath("a.png"));
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_source.path(), QStringLiteral(".png"), m_converter);
    EXPECT_EQ(result.failed, (QStringList { m_source.filePath("a.png"), m_source.filePath("broken.png") }));
    EXPECT_EQ(vxtest::readFile(m_source.filePath("a.png")), before);
    // c.PNG becomes c.png beside it: another file.
    EXPECT_TRUE(QFile::exists(m_source.filePath("c.png")));

    const ImageBatchResult nothing
        = applyToFolder(m_source.filePath("missing"), m_target.path(), QStringLiteral(".png"), m_converter);
    EXPECT_EQ(nothing.found, 0);
    EXPECT_TRUE(nothing.failed.isEmpty());

    // An empty name is no folder, not the working one.
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_source.path()));
    const ImageBatchResult noTarget
        = applyToFolder(m_source.path(), QString(), QStringLiteral(".bmp"), m_converter);
    const ImageBatchResult noSource
        = applyToFolder(QString(), m_target.path(), QStringLiteral(".bmp"), m_converter);
    ASSERT_TRUE(QDir::setCurrent(working));
    EXPECT_GT(noTarget.found, 0);
    EXPECT_EQ(noTarget.failed.size(), noTarget.found);
    EXPECT_EQ(noSource.found, 0);
    EXPECT_TRUE(QDir(m_source.path()).entryList({ "*.bmp" }, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(m_target.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageBatchApplyTest, NamedPipesAreLeftOutAtOnce)
{
    // A pipe is no file of the folder, but a link to one is listed; opening it would wait for a writer.
    const vxtest::FifoWatchdog fifo(m_source.filePath("pipe.png"));
    ASSERT_TRUE(QFile::link(fifo.path(), m_source.filePath("link.png")));
    const ImageBatchResult result
        = applyToFolder(m_source.path(), m_target.path(), QStringLiteral(".png"), m_converter);
    EXPECT_FALSE(fifo.fired());
    EXPECT_EQ(
        result.failed, (QStringList { m_source.filePath("broken.png"), m_source.filePath("link.png") }));
    EXPECT_EQ(QDir(m_target.path()).entryList(QDir::Files), (QStringList { "a.png", "b.png", "c.png" }));
}

} // namespace
