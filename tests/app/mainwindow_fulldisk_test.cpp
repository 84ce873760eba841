// Saving from the main window on a full disk: each save the user reaches is
// tried with an output below 16 KiB (the size QSaveFile used to hold back and
// then commit cut off) and one above it; the window shows its error, keeps
// the unsaved mark and the old file keeps its bytes.
#include "imagewindowfixture.h"

#include "formats/filesizelimit.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/dialogsettingsio.h"

#include <QGuiApplication>
#include <QStatusBar>

#include <functional>
#include <set>

namespace apptest
{
namespace
{

/// A side x side picture of noise, the same on every run: 8-bit indexed, else true colour.
QImage noisePicture(int side, bool indexed)
{
    const QImage picture = vxtest::noisePicture(side);
    if (indexed)
        return picture;
    // Each channel a different neighbour, so that the colours are noise too.
    QImage colours(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            colours.setPixel(x, y,
                qRgb(picture.pixelIndex(x, y), picture.pixelIndex((x + 1) % side, y),
                    picture.pixelIndex(x, (y + 1) % side)));
    return colours;
}

/// A continuous side x side image of values spread over 0..65535.
VXImage* continuousImage(int side)
{
    auto* image = new VXImage(side, side, VXImage::MODE_CONTINUOUS, nullptr, createGrayscalePalette());
    const std::vector<quint32> values = vxtest::noise(side * side);
    for (std::size_t i = 0; i < values.size(); ++i)
        static_cast<float*>(image->data)[i] = static_cast<float>(values[i] >> 16);
    return image;
}

struct WindowSaveCase {
    std::string name;
    QString file; ///< name of the file saved
    bool large; ///< the output passes 16 KiB
    std::function<void(VexilloraMainWindow&, ImagePrompts&)> prepare; ///< the state to save
    QString action; ///< object name of the action that saves
    std::function<QString(const QString&)> error; ///< "title | text" of the error box for a path
};

QString couldNotSave(const QString& path)
{
    return QStringLiteral("Could not save | Unable to save %1.").arg(path);
}

QString paletteNotBuilt(const QString& path)
{
    return QGuiApplication::applicationDisplayName()
        + QStringLiteral(" | The destination file\n'%1'\ncould not be built.").arg(path);
}

QString paletteNotWritten(const QString& path)
{
    return QStringLiteral("Could not save | Unable to save palette under\n%1.\nCould not write file.")
        .arg(path);
}

QString animationNotWritten(const QString& path)
{
    const QString text = QFileInfo(path).suffix() == QLatin1String("gif")
        ? QStringLiteral("Could not write destination file '%1'.").arg(path)
        : QFileInfo(path).suffix() == QLatin1String("avi")
        ? QStringLiteral("Unable to Write Video Stream to the output Movie File")
        : QStringLiteral("Unable to Write Frame");
    return QStringLiteral("Animation export error | ") + text;
}

QString projectNotSaved(const QString& path)
{
    return QGuiApplication::applicationDisplayName()
        + QStringLiteral(" | Cannot save %1.").arg(QDir::toNativeSeparators(path));
}

std::function<void(VexilloraMainWindow&, ImagePrompts&)> withImage(std::function<VXImage*()> make)
{
    return [make](VexilloraMainWindow& window, ImagePrompts&) {
        window.setCurrentImage(make(), QString(), true, false);
    };
}

/// An 8-bit noise picture of side x side on 256 grays, exported as frames frames (the range
/// dialog accepted with the stored range 0..frames - 1).
std::function<void(VexilloraMainWindow&, ImagePrompts&)> withAnimation(int side, int frames)
{
    return [side, frames](VexilloraMainWindow& window, ImagePrompts& prompts) {
        window.setCurrentImage(new VXImage(new QImage(noisePicture(side, true))), QString(), true, false);
        QSettings settings;
        settings.setValue(QStringLiteral("animation_start"), 0);
        settings.setValue(QStringLiteral("animation_end"), frames - 1);
        settings.setValue(QStringLiteral("animation_speed"), 10);
        prompts.onExec = [](QDialog*) { return int(QDialog::Accepted); };
    };
}

/// A palette of colors entries, all selected; a dialog asked for is accepted when accept is
/// set, after taking settings ("key:value" lines) when they are given.
std::function<void(VexilloraMainWindow&, ImagePrompts&)> withPalette(
    unsigned int colors, bool accept = false, const QString& settings = QString())
{
    return [colors, accept, settings](VexilloraMainWindow& window, ImagePrompts& prompts) {
        window.setCurrentPalette(createHuePalette(colors), 0, QString(), true, false, true);
        std::set<int> all;
        for (int i = 0; i < static_cast<int>(colors); ++i)
            all.insert(i);
        window.getPaletteView()->setSelected(all);
        if (accept) {
            prompts.onExec = [settings](QDialog* dialog) {
                if (!settings.isEmpty()) {
                    auto* parent = dynamic_cast<DialogSettingsIO::DialogSettingsIOParent*>(dialog);
                    EXPECT_TRUE(parent != nullptr && parent->applySettingsString(settings));
                }
                return int(QDialog::Accepted);
            };
        }
    };
}

std::vector<WindowSaveCase> windowSaveCases()
{
    std::vector<WindowSaveCase> cases;
    for (const bool large : { false, true }) {
        const std::string size = large ? "large " : "small ";
        const int side = large ? 300 : 40;
        for (const char* format : { "png", "bmp", "jpg" })
            cases.push_back({ size + format + " image", QStringLiteral("file.") + QLatin1String(format),
                large, withImage([side] { return new VXImage(new QImage(noisePicture(side, false))); }),
                "saveImageAsAct", couldNotSave });
        cases.push_back({ size + "GIF image", "file.gif", large,
            withImage([side] { return new VXImage(new QImage(noisePicture(side, true))); }), "saveImageAsAct",
            couldNotSave });
        const int values = large ? 100 : 20;
        for (const char* format : { "npy", "npz" })
            cases.push_back({ size + format + " image", QStringLiteral("file.") + QLatin1String(format),
                large, withImage([values] { return continuousImage(values); }), "saveImageAsAct",
                couldNotSave });
        const unsigned int colors = large ? 1024 : 16;
        cases.push_back({ size + "palette", "file.gpl", large, withPalette(colors), "savePaletteAsAct",
            paletteNotBuilt });
        cases.push_back({ size + "selection", "file.txt", large, withPalette(large ? 4096 : 16),
            "saveSelectionAct", couldNotSave });
        cases.push_back({ size + "palette picture", large ? "file.bmp" : "file.png", large,
            withPalette(colors, true,
                large ? QStringLiteral(
                    "palette_render 2.0.0\npad_top:0\npad_right:0\npad_bottom:0\npad_left:0\n"
                    "spc_v:0\nspc_h:0\ncell_width:8\ncell_height:8\ncolumns:32\nbgcolor:#ffffffff\n")
                      : QString()),
            "exportPaletteImageAct", paletteNotWritten });
        cases.push_back({ size + "palette text", "file.html", large, withPalette(colors, true),
            "exportPaletteTextAct", paletteNotWritten });
        cases.push_back({ size + "project", "file.vxp", large,
            large ? withImage([] { return new VXImage(new QImage(noisePicture(300, true))); })
                  : withPalette(16),
            "saveProjectAsAct", projectNotSaved });
        for (const char* format : { "gif", "avi", "wmv" })
            cases.push_back({ size + format + " animation", QStringLiteral("file.") + QLatin1String(format),
                large, withAnimation(large ? 300 : 28, 3), "exportAnimationAct", animationNotWritten });
    }
    return cases;
}

class FullDiskWindowTest : public ImageWindowTest
{
protected:
    /// A new window in the case's state, whose next save goes to path.
    void prepare(const WindowSaveCase& c, const QString& path)
    {
        m_window.reset();
        m_window = makeImageWindow();
        c.prepare(*m_window, *m_image);
        m_image->saveNames.push_back(path);
    }

    std::unique_ptr<VexilloraMainWindow> m_window;
};

TEST_F(FullDiskWindowTest, EverySaveShowsItsErrorAndKeepsTheOldFile)
{
    for (const WindowSaveCase& c : windowSaveCases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir written;
        prepare(c, written.filePath(c.file));
        action(*m_window, c.action)->trigger();
        ASSERT_TRUE(messages().empty()) << messages().front();
        const qint64 size = QFileInfo(written.filePath(c.file)).size();
        if (c.large)
            EXPECT_GT(size, vxtest::BUFFERED_BYTES);
        else
            EXPECT_LT(size, vxtest::BUFFERED_BYTES);

        QTemporaryDir full;
        const QString path = full.filePath(c.file);
        vxtest::writeFile(path, "old contents");
        prepare(c, path);
        const QString title = m_window->windowTitle();
        {
            vxtest::FileSizeLimit limit(static_cast<rlim_t>(size / 2));
            const vxtest::QtPngWriteFailureLeak qtLeak(c.file.endsWith(QLatin1String(".png")));
            action(*m_window, c.action)->trigger();
        }
        // The limit makes the system refuse the write with EFBIG, whose reason the box names.
        EXPECT_EQ(
            messages(), std::vector<std::string> { (c.error(path) + "\nFile too large").toStdString() });
        EXPECT_EQ(m_window->windowTitle(), title);
        EXPECT_NE(m_window->statusBar()->currentMessage(), QStringLiteral("Image saved"));
        EXPECT_EQ(vxtest::readFile(path), "old contents");
        EXPECT_EQ(QDir(full.path()).entryList(QDir::Files | QDir::Hidden), QStringList { c.file });
    }
}

} // namespace
} // namespace apptest
