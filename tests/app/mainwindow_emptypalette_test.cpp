// An image keeps being shown whatever the palette becomes: emptied by cutting
// or deleting every entry or by opening a palette file without colours, or cut
// shorter than the image's largest index; and undo brings its colours back.
#include "mainwindowfixture.h"

#include "app/imagelabel.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QFile>
#include <QMetaObject>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace apptest
{
namespace
{

constexpr QRgb kBlack = 0xFF000000u;

Palette<unsigned int> fourColours()
{
    Palette<unsigned int> palette;
    palette.addColor(200u << 8, 10u << 8, 10u << 8, 65535);
    palette.addColor(10u << 8, 200u << 8, 10u << 8, 65535);
    palette.addColor(10u << 8, 10u << 8, 200u << 8, 65535);
    palette.addColor(250u << 8, 250u << 8, 0, 65535);
    return palette;
}

QRgb shownEntry(int entry)
{
    const RGBAColor<unsigned int> c = fourColours().colors[static_cast<size_t>(entry)];
    return qRgb(static_cast<int>(c.r >> 8), static_cast<int>(c.g >> 8), static_cast<int>(c.b >> 8));
}

// A 4 x 1 image whose pixels show entries 0, 1, 2, 3 of a four-entry palette.
VXImage* imageOfMode(VXImage::ImageMode mode)
{
    void* pixels = std::malloc(16);
    if (mode == VXImage::MODE_INDEXED_8BIT) {
        const unsigned char bytes[4] = { 0, 1, 2, 3 };
        std::memcpy(pixels, bytes, 4);
    } else if (mode == VXImage::MODE_INDEXED_32BIT) {
        const unsigned int indices[4] = { 0, 1, 2, 3 };
        std::memcpy(pixels, indices, 16);
    } else {
        // The start of each of four cells: k * 65536 / 4.
        const float values[4] = { 0.0f, 16384.0f, 32768.0f, 49152.0f };
        std::memcpy(pixels, values, 16);
    }
    return new VXImage(4, 1, mode, pixels, fourColours());
}

class MainWindowEmptyPaletteTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }

    void run(const char* slot) { ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), slot)); }

    // A fresh window showing a four-entry palette and an image of the mode; no
    // step recorded yet.
    void start(VXImage::ImageMode mode)
    {
        m_window.reset();
        m_window = makeWindow();
        m_window->setCurrentPalette(fourColours(), 0, QString(), false, false, true);
        // With noUndo the window installs a copy.
        const std::unique_ptr<VXImage> image(imageOfMode(mode));
        m_window->setCurrentImage(image.get(), QString(), false, true);
        ASSERT_EQ(
            shown(), (std::vector<QRgb> { shownEntry(0), shownEntry(1), shownEntry(2), shownEntry(3) }));
    }

    // The pixels the image label shows, opaque.
    std::vector<QRgb> shown() const
    {
        const ImageLabel* label = m_window->findChild<ImageLabel*>();
        const QImage picture = label->pixmap(Qt::ReturnByValue).toImage();
        std::vector<QRgb> pixels;
        for (int x = 0; x < picture.width(); ++x)
            pixels.push_back(picture.pixel(x, 0) | kBlack);
        return pixels;
    }

    void selectAll() { action(*m_window, QStringLiteral("selectAllAct"))->trigger(); }

    // Opens a GIMP palette file with a header and no colours through the File menu's command.
    void openEmptyPalette()
    {
        const QString path = m_dir.filePath(QStringLiteral("empty.gpl"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("GIMP Palette\nName: Nothing\n#\n");
        file.close();
        m_prompts->files.push_back({ path, QString() });
        run("openPalette");
    }

    QTemporaryDir m_dir;
    std::unique_ptr<VexilloraMainWindow> m_window;
};

struct Mode {
    const char* name;
    VXImage::ImageMode mode;
};

const Mode kModes[] = {
    { "indexed 8-bit", VXImage::MODE_INDEXED_8BIT },
    { "indexed 32-bit", VXImage::MODE_INDEXED_32BIT },
    { "continuous", VXImage::MODE_CONTINUOUS },
};

TEST_F(MainWindowEmptyPaletteTest, EmptiedPaletteShowsBlackAndUndoBringsTheColoursBack)
{
    struct Emptying {
        const char* name;
        std::function<void()> act;
    };
    const Emptying ways[] = {
        { "select all and cut",
            [this]() {
                selectAll();
                run("cut");
            } },
        { "select all and delete",
            [this]() {
                selectAll();
                run("deleteA");
            } },
        { "open a palette file without colours", [this]() { openEmptyPalette(); } },
    };
    for (const Mode& mode : kModes) {
        for (const Emptying& way : ways) {
            SCOPED_TRACE(std::string(mode.name) + ", " + way.name);
            start(mode.mode);
            const std::vector<QRgb> before = shown();

            way.act();

            ASSERT_TRUE(m_window->getPaletteView()->getPalette()->colors.empty());
            ASSERT_NE(m_window->getCurrentImage(), nullptr);
            EXPECT_EQ(m_window->getCurrentImage()->mode, mode.mode);
            EXPECT_EQ(shown(), std::vector<QRgb>(4, kBlack));
            for (const AskedPrompt& asked : m_prompts->asked)
                EXPECT_NE(asked.kind, QStringLiteral("message")) << asked.text.toStdString();

            // Every step the command recorded is undone, then redone.
            const int steps = m_window->getUndoSystem().size();
            ASSERT_GE(steps, 1);
            for (int i = 0; i < steps; ++i)
                run("undo");
            EXPECT_EQ(m_window->getPaletteView()->getPalette()->colors, fourColours().colors);
            EXPECT_EQ(shown(), before);
            for (int i = 0; i < steps; ++i)
                run("redo");
            EXPECT_EQ(shown(), std::vector<QRgb>(4, kBlack));
        }
    }
}

TEST_F(MainWindowEmptyPaletteTest, PaletteCutShorterThanTheLargestIndexShowsItsLastEntry)
{
    // Entries 2 and 3 are cut: indices past the end show entry 1; a continuous
    // image spreads its values over the two entries left.
    const struct {
        Mode mode;
        std::vector<int> entries;
    } rows[] = {
        { kModes[0], { 0, 1, 1, 1 } },
        { kModes[1], { 0, 1, 1, 1 } },
        { kModes[2], { 0, 0, 1, 1 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode.name);
        start(row.mode.mode);
        const std::vector<QRgb> before = shown();
        m_window->setSettings({ 2, 3 }, false, m_window->getMaximumPaletteSize(), true);
        run("cut");
        ASSERT_EQ(m_window->getPaletteView()->getPalette()->colors.size(), 2u);
        std::vector<QRgb> expected;
        for (int entry : row.entries)
            expected.push_back(shownEntry(entry));
        EXPECT_EQ(shown(), expected);
        run("undo");
        EXPECT_EQ(shown(), before);
    }
}

} // namespace
} // namespace apptest
