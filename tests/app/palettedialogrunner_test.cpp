// Running a palette dialog from the main window: live preview, accept with one
// undo step, stored settings and a macro step, cancel with the old palette back.
// The brightness/contrast dialog is the dialog under test; the prompt seam runs
// it instead of a modal exec.

#include "mainwindowfixture.h"

#include "macros/vexilloramacroaction.h"
#include "model/vximage.h"
#include "pal_manip/brightnesscontrast.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDialog>
#include <QImage>
#include <QSettings>
#include <QSlider>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{

using apptest::MainWindowTest;

constexpr int WIDTH = 4;
constexpr int HEIGHT = 2;
// Palette index of every pixel, row by row.
const unsigned int INDICES[WIDTH * HEIGHT] = { 0, 1, 2, 3, 3, 2, 1, 0 };
const QString SETTINGS_KEY = QStringLiteral("dialog_brightness_contrast_settings");
const QString MOVED_SETTINGS = QStringLiteral("brightness:40\ncontrast:0\nsel_only:0\n");

Palette<unsigned int> fourColors()
{
    Palette<unsigned int> palette;
    palette.addColor(0x1000, 0x2000, 0x3000, 0xffff);
    palette.addColor(0x8000, 0x8080, 0x7f7f, 0xffff);
    palette.addColor(0xff00, 0x0100, 0x7f00, 0xffff);
    palette.addColor(0x4444, 0xcccc, 0x0000, 0xffff);
    return palette;
}

QRgb shown(const RGBAColor<unsigned int>& color)
{
    return qRgb(
        static_cast<int>(color.r >> 8), static_cast<int>(color.g >> 8), static_cast<int>(color.b >> 8));
}

QImage rgbPicture()
{
    QImage picture(WIDTH, HEIGHT, QImage::Format_ARGB32);
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
            picture.setPixel(x, y, qRgb(30 * x, 60 * y, 99));
    return picture;
}

/// A new image of the mode over fourColors, its pixels taken from INDICES; null for no image.
VXImage* makeImage(int mode)
{
    const Palette<unsigned int> palette = fourColors();
    switch (mode) {
    case VXImage::MODE_RGB:
        return new VXImage(new QImage(rgbPicture()));
    case VXImage::MODE_INDEXED_8BIT: {
        auto* bytes = static_cast<unsigned char*>(std::malloc(WIDTH * HEIGHT)); // 4 wide: no padding
        for (int i = 0; i < WIDTH * HEIGHT; ++i)
            bytes[i] = static_cast<unsigned char>(INDICES[i]);
        return new VXImage(WIDTH, HEIGHT, VXImage::MODE_INDEXED_8BIT, bytes, palette);
    }
    case VXImage::MODE_INDEXED_32BIT: {
        auto* words = static_cast<unsigned int*>(std::malloc(sizeof INDICES));
        std::memcpy(words, INDICES, sizeof INDICES);
        return new VXImage(WIDTH, HEIGHT, VXImage::MODE_INDEXED_32BIT, words, palette);
    }
    case VXImage::MODE_CONTINUOUS: {
        auto* values = static_cast<float*>(std::malloc(WIDTH * HEIGHT * sizeof(float)));
        // The middle of each entry's share of 0..65536.
        for (int i = 0; i < WIDTH * HEIGHT; ++i)
            values[i] = (static_cast<float>(INDICES[i]) + 0.5f) * 65536.0f / 4.0f;
        return new VXImage(WIDTH, HEIGHT, VXImage::MODE_CONTINUOUS, values, palette);
    }
    default:
        return nullptr;
    }
}

/// The colours the image should show when painted through palette.
std::vector<QRgb> expectedPixels(int mode, const Palette<unsigned int>& palette)
{
    std::vector<QRgb> pixels;
    const QImage rgb = rgbPicture();
    for (int i = 0; i < WIDTH * HEIGHT; ++i) {
        if (mode == VXImage::MODE_RGB)
            pixels.push_back(rgb.pixel(i % WIDTH, i / WIDTH));
        else
            pixels.push_back(shown(palette.colors[INDICES[i]]));
    }
    return pixels;
}

std::vector<QRgb> shownPixels(const VXImage& image)
{
    std::vector<QRgb> pixels;
    for (int i = 0; i < WIDTH * HEIGHT; ++i)
        pixels.push_back(image.getQImage()->pixel(i % WIDTH, i / WIDTH));
    return pixels;
}

/// The palette and image modified marks of a title "<palette>[*] / <image>[*] - <application>".
struct TitleMarks {
    bool palette;
    bool image;
};

TitleMarks marks(const QString& title)
{
    const int divider = title.indexOf(QStringLiteral(" / "));
    const int end = title.lastIndexOf(QStringLiteral(" - "));
    return { title.left(divider).endsWith(QLatin1Char('*')),
        title.mid(divider + 3, end - divider - 3).endsWith(QLatin1Char('*')) };
}

struct RunnerCase {
    const char* name;
    bool accept;
    int mode; ///< a VXImage::ImageMode, 0 for no image
};

const RunnerCase RUNNER_CASES[] = {
    { "AcceptNoImage", true, 0 },
    { "AcceptRGB", true, VXImage::MODE_RGB },
    { "AcceptIndexed8", true, VXImage::MODE_INDEXED_8BIT },
    { "AcceptIndexed32", true, VXImage::MODE_INDEXED_32BIT },
    { "AcceptContinuous", true, VXImage::MODE_CONTINUOUS },
    { "CancelNoImage", false, 0 },
    { "CancelRGB", false, VXImage::MODE_RGB },
    { "CancelIndexed8", false, VXImage::MODE_INDEXED_8BIT },
    { "CancelIndexed32", false, VXImage::MODE_INDEXED_32BIT },
    { "CancelContinuous", false, VXImage::MODE_CONTINUOUS },
};

class PaletteDialogRunnerTest : public MainWindowTest
{
protected:
    /// A window holding the image of mode (if any) and fourColors, with nothing to undo.
    std::unique_ptr<VexilloraMainWindow> prepareWindow(int mode)
    {
        auto window = makeWindow();
        VXImage* image = makeImage(mode);
        window->setCurrentImage(image, QString(), false, true);
        delete image; // the window installed a copy
        window->setCurrentPalette(fourColors(), 0, QString(), false, false, true);
        return window;
    }

    /// In place of the dialog's exec: moves the brightness slider to 40, keeps the previewed palette
    /// and pixels, then answers.
    void scriptDialog(VexilloraMainWindow& window, bool accept)
    {
        m_prompts->onExec = [this, &window, accept](QDialog* dialog) {
            m_modality = dialog->windowModality();
            const QList<QSlider*> sliders = dialog->findChildren<QSlider*>();
            if (sliders.size() == 2)
                sliders[0]->setValue(40); // brightness comes first
            m_preview = *window.getPaletteView()->getPalette();
            if (window.getCurrentImage() != nullptr)
                m_previewPixels = shownPixels(*window.getCurrentImage());
            return accept ? QDialog::Accepted : QDialog::Rejected;
        };
    }

    Qt::WindowModality m_modality = Qt::NonModal;
    Palette<unsigned int> m_preview;
    std::vector<QRgb> m_previewPixels;
};

TEST_F(PaletteDialogRunnerTest, AcceptAndCancelOverEveryImageMode)
{
    const Palette<unsigned int> before = fourColors();
    const Palette<unsigned int> brighter = adjustBrightnessContrast(before, 40, 0, {});
    for (const RunnerCase& row : RUNNER_CASES) {
        SCOPED_TRACE(row.name);
        QSettings().clear();
        auto window = prepareWindow(row.mode);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "macroRecord"));
        ASSERT_EQ(window->getUndoSystem().size(), 0);
        scriptDialog(*window, row.accept);

        // The slot, not the action: the action is disabled while an RGB image hides the palette.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "paletteManipulateBrightnessContrast"));

        ASSERT_EQ(m_prompts->asked.size(), 1u);
        EXPECT_EQ(m_prompts->asked[0].kind, QStringLiteral("exec"));
        EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Brightness / contrast"));
        EXPECT_EQ(m_modality, Qt::WindowModal);

        // The preview showed the moved slider's palette and re-coloured the image.
        EXPECT_EQ(m_preview.colors, brighter.colors);
        if (row.mode != 0) {
            EXPECT_EQ(m_previewPixels, expectedPixels(row.mode, brighter));
        }

        const Palette<unsigned int>& result = row.accept ? brighter : before;
        EXPECT_EQ(window->getPaletteView()->getPalette()->colors, result.colors);
        if (row.mode != 0) {
            EXPECT_EQ(shownPixels(*window->getCurrentImage()), expectedPixels(row.mode, result));
        }

        // Only an accepted change marks the palette; a palette change marks an image.
        const TitleMarks after = marks(window->windowTitle());
        EXPECT_EQ(after.palette, row.accept);
        EXPECT_EQ(after.image, row.accept && row.mode != 0);

        EXPECT_EQ(window->getUndoSystem().size(), row.accept ? 1 : 0);
        QSettings settings;
        EXPECT_EQ(settings.contains(SETTINGS_KEY), row.accept);
        const std::vector<VexilloraMacroAction*>& steps = window->getMacroSystem().getActions();
        ASSERT_EQ(steps.size(), row.accept ? 1u : 0u);
        if (row.accept) {
            EXPECT_EQ(settings.value(SETTINGS_KEY).toString(), MOVED_SETTINGS);
            EXPECT_EQ(steps[0]->getName(), QStringLiteral("brightness_contrast"));
            EXPECT_EQ(steps[0]->getParameter(), MOVED_SETTINGS);
            EXPECT_TRUE(steps[0]->getQuestion().isEmpty());

            // One undo brings the old palette and colours back, and the marks as they were.
            ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "undo"));
            EXPECT_EQ(window->getPaletteView()->getPalette()->colors, before.colors);
            if (row.mode != 0) {
                EXPECT_EQ(shownPixels(*window->getCurrentImage()), expectedPixels(row.mode, before));
            }
            const TitleMarks undone = marks(window->windowTitle());
            EXPECT_FALSE(undone.palette);
            EXPECT_FALSE(undone.image);
        }
    }
}

TEST_F(PaletteDialogRunnerTest, NoMacroStepWhileNotRecording)
{
    auto window = prepareWindow(VXImage::MODE_INDEXED_8BIT);
    scriptDialog(*window, true);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "paletteManipulateBrightnessContrast"));
    EXPECT_EQ(window->getUndoSystem().size(), 1);
    EXPECT_TRUE(window->getMacroSystem().getActions().empty());
}

TEST_F(PaletteDialogRunnerTest, MenuActionRunsTheDialog)
{
    auto window = makeWindow();
    QAction* command = action(*window, QStringLiteral("brightnessContrastAct"));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    ASSERT_EQ(m_prompts->asked.size(), 1u);
    EXPECT_EQ(m_prompts->asked[0].title, QStringLiteral("Brightness / contrast"));
    EXPECT_EQ(window->getUndoSystem().size(), 0); // rejected by default
}

} // namespace
