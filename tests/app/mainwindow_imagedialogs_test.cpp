// The convert and quantise dialogs run from the main window: what accepting
// and cancelling leave, the undo and macro steps, palettes that cannot be had,
// and a photograph quantised, saved as GIF and read back by Pillow.
#include "fifowatchdog.h"
#include "imagewindowfixture.h"
#include "img_manip/imagedialogtestsupport.h"

#include "img_manip/imagebatchapplydialog.h"
#include "img_manip/imageconvertdialog.h"
#include "img_manip/imageconvertsettingswidget.h"
#include "img_manip/imagequantisizedialog.h"
#include "macros/vexilloramacroaction.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <map>

namespace apptest
{
namespace
{

const QString SETTINGS_KEY = QStringLiteral("dialog_image_format_convert_settings");

/// Chooses item in the combo box that offers it.
void choose(const QWidget& dialog, const QString& item)
{
    QComboBox* combo = imagedialogtest::comboWith(dialog, item);
    combo->setCurrentIndex(combo->findText(item));
}

/// An RGB image of width x height colours made by colour(x, y), 0x00RRGGBB.
template <typename Colour> VXImage* rgbImage(int width, int height, Colour colour)
{
    auto* data = static_cast<unsigned int*>(std::malloc(static_cast<size_t>(width * height) * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            data[y * width + x] = 0xFF000000u | colour(x, y);
    return new VXImage(width, height, VXImage::MODE_RGB, data, Palette<unsigned int>());
}

class ImageDialogsWindowTest : public ImageWindowTest
{
protected:
    /// A window showing alpha.png as loaded, kept as RGB, with macro recording on.
    void loadAlpha()
    {
        newWindow();
        ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
        ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "macroRecord"));
    }
    /// A window given image as a generated one: no file, nothing ever opened, so no last palette.
    void generated(VXImage* image)
    {
        newWindow();
        m_window->setCurrentImage(image, QString(), true, false);
        ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "macroRecord"));
    }
    /// A generated true-colour image whose dialogs' stored settings choose the last palette,
    /// which a window that never opened a file does not have.
    void generatedWithoutLastPalette()
    {
        QSettings().clear();
        QSettings().setValue(SETTINGS_KEY, QStringLiteral("palette:2\n"));
        generated(rgbImage(6, 4, [](int x, int y) { return unsigned(x * 40) << 16 | unsigned(y * 60); }));
    }
    /// Replaces the window, keeping true-colour images as loaded; the old one goes first, with its
    /// database connection.
    void newWindow()
    {
        m_window.reset();
        m_window = makeImageWindow(1);
    }
    /// Lets the dialog of type Dialog run script, then answers accept or cancel; keeps what it showed.
    template <typename Dialog> void script(std::function<void(Dialog&)> script, bool accept)
    {
        m_image->onExec = [this, script, accept](QDialog* shown) {
            auto* dialog = qobject_cast<Dialog*>(shown);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            m_modality = dialog->windowModality();
            script(*dialog);
            m_shown.reset(dialog->getImage() != nullptr ? new VXImage(*dialog->getImage()) : nullptr);
            m_settings = dialog->getSettingsString();
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
    }
    void trigger(const QString& name) { MainWindowTest::trigger(*m_window, name); }
    const VXImage* image() const { return m_window->getCurrentImage(); }
    /// Indices or display pixels, whichever the image keeps.
    static QByteArray pixels(const VXImage& image)
    {
        if (image.data != nullptr)
            return QByteArray(static_cast<const char*>(image.data), image.width * image.height * 4);
        return pixelsOf(*image.getQImage());
    }

    std::unique_ptr<VexilloraMainWindow> m_window;
    Qt::WindowModality m_modality = Qt::NonModal;
    std::unique_ptr<VXImage> m_shown; ///< copy of the dialog's result when it closed
    QString m_settings; ///< the dialog's settings text when it closed
};

struct AcceptCase {
    const char* name;
    const char* command;
    const char* macroStep;
    VXImage::ImageMode mode;
    int paletteEntries;
};

TEST_F(ImageDialogsWindowTest, AcceptedDialogsInstallTheirResultWithOneUndoStep)
{
    const AcceptCase cases[] = {
        { "Convert", "convertAct", "image_convert", VXImage::MODE_CONTINUOUS, 766 },
        { "Quantise", "quantisizeAct", "image_quantisize", VXImage::MODE_INDEXED_8BIT, 2 },
    };
    for (const AcceptCase& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        loadAlpha();
        const QByteArray loaded = pixels(*image());
        if (c.mode == VXImage::MODE_CONTINUOUS) {
            script<ImageConvertDialog>(
                [](ImageConvertDialog& dialog) {
                    choose(dialog, "Extended grayscale");
                    choose(dialog, "Continuous");
                },
                true);
        } else {
            script<ImageQuantisizeDialog>(
                [](ImageQuantisizeDialog& dialog) {
                    choose(dialog, "B/W");
                    choose(dialog, "Floyd-Steinberg");
                },
                true);
        }
        trigger(c.command);
        EXPECT_EQ(m_modality, Qt::WindowModal);
        ASSERT_NE(m_shown, nullptr);
        ASSERT_NE(image(), nullptr);
        EXPECT_EQ(image()->mode, c.mode);
        EXPECT_EQ(static_cast<int>(image()->palette.colors.size()), c.paletteEntries);
        // Exactly what the preview showed, and the palette view shows its palette.
        EXPECT_EQ(pixels(*image()), pixels(*m_shown));
        EXPECT_EQ(image()->palette.colors, m_shown->palette.colors);
        EXPECT_EQ(m_window->getPaletteView()->getPalette()->colors, m_shown->palette.colors);
        EXPECT_EQ(m_window->windowTitle(), " / alpha.png* - Vexillora");

        EXPECT_EQ(QSettings().value(SETTINGS_KEY).toString(), m_settings);
        const std::vector<VexilloraMacroAction*>& steps = m_window->getMacroSystem().getActions();
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps[0]->getName(), c.macroStep);
        EXPECT_EQ(steps[0]->getParameter(), m_settings);

        ASSERT_EQ(m_window->getUndoSystem().size(), 2);
        trigger("undoAct");
        EXPECT_EQ(image()->mode, VXImage::MODE_RGB);
        EXPECT_EQ(pixels(*image()), loaded);
        EXPECT_EQ(m_window->windowTitle(), " / alpha.png - Vexillora");
    }
}

TEST_F(ImageDialogsWindowTest, CancelLeavesImagePaletteAndHistory)
{
    for (const char* command : { "convertAct", "quantisizeAct" }) {
        SCOPED_TRACE(command);
        QSettings().clear();
        loadAlpha();
        trigger("toGrayscaleAct");
        const VXImage* before = image();
        const QByteArray shown = pixels(*before);
        const Palette<unsigned int> palette = *m_window->getPaletteView()->getPalette();
        // Every control moved, then Cancel.
        m_image->onExec = [](QDialog* dialog) {
            for (QComboBox* combo : dialog->findChildren<QComboBox*>())
                if (combo->count() > 1 && combo->findText(QStringLiteral("Predefined #1")) < 0)
                    combo->setCurrentIndex(1);
            return int(QDialog::Rejected);
        };
        trigger(command);
        ASSERT_EQ(m_image->asked.size(), 1u);
        EXPECT_EQ(m_image->asked[0].title, "Convert image");
        EXPECT_EQ(image(), before);
        EXPECT_EQ(pixels(*image()), shown);
        EXPECT_EQ(m_window->getPaletteView()->getPalette()->colors, palette.colors);
        EXPECT_EQ(m_window->getUndoSystem().size(), 2);
        EXPECT_EQ(m_window->getUndoSystem().getPosition(), 2);
        EXPECT_FALSE(QSettings().contains(SETTINGS_KEY));
        EXPECT_EQ(m_window->getMacroSystem().getActions().size(), 1u); // the conversion's
    }
}

// A generated image leaves no last palette: the dialogs say so instead of
// converting, and accepting installs nothing when no preview succeeded.
TEST_F(ImageDialogsWindowTest, EmptyLastPaletteIsReportedAndInstallsNothing)
{
    for (const char* command : { "convertAct", "quantisizeAct" }) {
        SCOPED_TRACE(command);
        generatedWithoutLastPalette();
        const VXImage* before = image();
        m_image->onExec = [](QDialog*) { return int(QDialog::Accepted); };
        trigger(command);
        const std::vector<std::string> shown = messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0],
            "Could not build converter | The following errors occured:\nThe palette has no colors.");
        EXPECT_EQ(image(), before);
        EXPECT_EQ(m_window->getUndoSystem().size(), 1);
        EXPECT_TRUE(m_window->getMacroSystem().getActions().empty());
        // The settings are kept all the same.
        EXPECT_EQ(QSettings().value(SETTINGS_KEY).toString().section(QLatin1Char('\n'), 0, 0),
            QString::fromLatin1(std::strcmp(command, "convertAct") == 0 ? "mode:0" : "format:0"));
    }
}

// OK pressed when no preview succeeded says why and leaves the dialog open;
// Cancel then leaves the image as it was.
TEST_F(ImageDialogsWindowTest, OkWithoutAResultSaysWhyAndKeepsTheDialog)
{
    for (const char* command : { "convertAct", "quantisizeAct" }) {
        SCOPED_TRACE(command);
        generatedWithoutLastPalette();
        const VXImage* before = image();
        const QByteArray shown = pixels(*before);
        bool stayedOpen = false;
        m_image->onExec = [&stayedOpen](QDialog* dialog) {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            dialog->show();
            buttons->button(QDialogButtonBox::Ok)->click();
            stayedOpen = dialog->isVisible();
            buttons->button(QDialogButtonBox::Cancel)->click();
            return dialog->result();
        };
        trigger(command);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(messages(),
            std::vector<std::string>({
                "Could not build converter | The following errors occured:\nThe palette has no colors.",
                "No result | No preview could be made with these settings, so there is no result to apply.\n"
                "Choose other settings, or Cancel to keep the image as it is.",
            }));
        EXPECT_EQ(image(), before);
        EXPECT_EQ(pixels(*image()), shown);
        EXPECT_EQ(m_window->getUndoSystem().size(), 1);
        EXPECT_TRUE(m_window->getMacroSystem().getActions().empty());
    }
}

// "From image" keeps every colour of a photograph-like picture, more than the
// maximum palette size: the image is installed with its whole palette, and the
// palette view takes it as it is, as every installed palette.
TEST_F(ImageDialogsWindowTest, FromImageLongerThanTheMaximumIsInstalledWhole)
{
    generated(
        rgbImage(40, 30, [](int x, int y) { return unsigned(x * 6) << 16 | unsigned(y * 8) << 8 | 7u; }));
    m_window->setSettings({}, false, 256, true);
    script<ImageQuantisizeDialog>([](ImageQuantisizeDialog& dialog) { choose(dialog, "From image"); }, true);
    trigger("quantisizeAct");
    ASSERT_NE(image(), nullptr);
    EXPECT_EQ(image()->mode, VXImage::MODE_INDEXED_32BIT);
    EXPECT_EQ(image()->palette.colors.size(), 1200u);
    EXPECT_EQ(m_window->getPaletteView()->getPalette()->colors.size(), 1200u);
    EXPECT_EQ(m_window->getMaximumPaletteSize(), 256);
    EXPECT_EQ(m_window->getUndoSystem().size(), 2);
}

// The smallest pictures: one colour gives a one-entry palette; asking for more
// colours than the picture has gives only those it has.
TEST_F(ImageDialogsWindowTest, OneColourPicture)
{
    generated(rgbImage(3, 2, [](int, int) { return 0x336699u; }));
    script<ImageQuantisizeDialog>([](ImageQuantisizeDialog& dialog) { choose(dialog, "From image"); }, true);
    trigger("quantisizeAct");
    ASSERT_EQ(image()->palette.colors.size(), 1u);
    EXPECT_EQ(image()->mode, VXImage::MODE_INDEXED_8BIT);
    EXPECT_EQ(image()->palette.colors[0], RGBAColor<unsigned int>(0x3300, 0x6600, 0x9900, 65535));

    generated(rgbImage(3, 2, [](int x, int) { return x == 0 ? 0x000000u : 0xFFFFFFu; }));
    script<ImageQuantisizeDialog>(
        [](ImageQuantisizeDialog& dialog) {
            choose(dialog, "Quantized");
            choose(dialog, "Wu");
            dialog.findChild<QSpinBox*>()->setValue(64);
        },
        true);
    trigger("quantisizeAct");
    EXPECT_EQ(image()->palette.colors.size(), 2u);
}

// A true-colour picture whose transparent pixels hide colours of every kind: the view shows them
// white, and the conversions take them as white too.
TEST_F(ImageDialogsWindowTest, TransparentPixelsConvertAsTheViewShowsThem)
{
    const struct {
        const char* name;
        const char* command;
        QRgb red; ///< what the opaque red half becomes
    } rows[] = { { "to 8bit indexed", "toIndexed8bitAct", qRgb(255, 0, 0) },
        { "quantise", "quantisizeAct", qRgb(255, 0, 0) },
        { "to grayscale", "toGrayscaleAct", qRgb(85, 85, 85) } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        newWindow();
        // The left half opaque red, the right half transparent.
        auto* data = static_cast<unsigned int*>(std::malloc(8 * 4 * 4));
        for (unsigned int y = 0; y < 4; ++y) {
            for (unsigned int x = 0; x < 8; ++x)
                data[y * 8 + x]
                    = x < 4 ? 0xFFFF0000u : ((x * 53 + y * 97) & 0xFF) << 16 | (x * y * 29) << 8 | y * 61;
        }
        m_window->setCurrentImage(
            new VXImage(8, 4, VXImage::MODE_RGB, data, Palette<unsigned int>()), QString(), true, false);
        script<ImageQuantisizeDialog>(
            [](ImageQuantisizeDialog& dialog) {
                choose(dialog, "Quantized");
                choose(dialog, "Wu");
                dialog.findChild<QSpinBox*>()->setValue(2);
                choose(dialog, "Nearest");
            },
            true);
        trigger(row.command);
        ASSERT_NE(image(), nullptr);
        ASSERT_EQ(image()->mode, VXImage::MODE_INDEXED_8BIT);
        // The median cut's boxes may round a colour by a few units; the hidden colours are far off.
        const QImage* picture = image()->getQImage();
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                const QRgb shown = x < 4 ? row.red : qRgb(255, 255, 255);
                const QRgb converted = picture->pixel(x, y);
                EXPECT_LE(std::abs(qRed(converted) - qRed(shown))
                        + std::abs(qGreen(converted) - qGreen(shown))
                        + std::abs(qBlue(converted) - qBlue(shown)),
                    24)
                    << x << ", " << y;
            }
        }
    }
}

// A translucent pixel shows each channel of its blend over the white
// background rounded to the nearest level, not cut down; the extended
// grayscale conversion takes exactly that sum of the three channels.
TEST_F(ImageDialogsWindowTest, TranslucentPixelsBlendRoundedToTheNearestLevel)
{
    const struct {
        QRgb pixel;
        int shownSum; ///< the channels shown: (front * alpha + 255 * (255 - alpha)) / 255, rounded
    } rows[] = {
        { qRgba(1, 100, 200, 128), 128 + 177 + 227 }, // 127.50, 177.20, 227.39
        { qRgba(255, 128, 0, 1), 255 + 255 + 254 }, // 255, 254.50, 254
        { qRgba(0, 2, 255, 254), 1 + 3 + 255 }, // 1, 2.99, 255
        { qRgba(3, 5, 7, 254), 4 + 6 + 8 }, // 3.99, 5.98, 7.97
        { qRgba(255, 255, 255, 128), 765 },
        { qRgba(10, 20, 30, 255), 60 },
    };
    newWindow();
    const int count = static_cast<int>(std::size(rows));
    auto* data = static_cast<unsigned int*>(std::malloc(sizeof(unsigned int) * std::size(rows)));
    for (int i = 0; i < count; ++i)
        data[i] = rows[i].pixel;
    m_window->setCurrentImage(
        new VXImage(count, 1, VXImage::MODE_RGB, data, Palette<unsigned int>()), QString(), true, false);
    trigger("toExtGrayscaleAct");
    ASSERT_NE(image(), nullptr);
    ASSERT_EQ(image()->mode, VXImage::MODE_INDEXED_32BIT);
    const auto* indices = static_cast<const unsigned int*>(image()->data);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(indices[i], static_cast<unsigned int>(rows[i].shownSum)) << "pixel " << i;
}

TEST_F(ImageDialogsWindowTest, WithoutAnImageNothingOpens)
{
    newWindow();
    for (const char* command : { "convertAct", "quantisizeAct" }) {
        EXPECT_FALSE(action(*m_window, command)->isEnabled());
        action(*m_window, command)->trigger();
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "imageModeConvert"));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "imageQuantisize"));
    EXPECT_TRUE(m_image->asked.empty());
    EXPECT_EQ(m_window->getUndoSystem().size(), 0);
}

// "Batch apply palette..." converts a folder of images onto the current
// palette and says what it did.
TEST_F(ImageDialogsWindowTest, BatchApplyWritesAFolderOntoTheCurrentPalette)
{
    newWindow();
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "macroRecord"));
    const QString source = s_dir->path();
    QTemporaryDir target;
    // Fills in the source and the destination, then answers accept.
    const auto batch = [this, &source](const QString& folder, bool accept) {
        m_image->onExec = [&source, folder, accept](QDialog* shown) {
            auto* dialog = qobject_cast<ImageBatchApplyDialog*>(shown);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            EXPECT_EQ(dialog->windowTitle(), "Batch apply palette");
            EXPECT_EQ(
                imagedialogtest::comboWith(*dialog, "Current palette")->currentText(), "Current palette");
            dialog->findChild<QLineEdit*>(QStringLiteral("sourceFolder"))->setText(source);
            std::vector<std::pair<QString, QString>> destination { { "folder", folder },
                { "extension", "9" } };
            EXPECT_TRUE(dialog->settings()->applySettings(destination));
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
        m_image->asked.clear();
        trigger("batchApplyAct");
    };

    batch(target.path(), true);
    const std::vector<std::string> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(m_image->asked.back().busy) << "the summary comes with the ordinary cursor";
    // The fixtures: five pictures Qt reads, and text.png, which is none.
    EXPECT_EQ(shown[0],
        "Batch apply palette | Converted 5 of 6 images.\nCould not convert "
            + fixture("text.png").toStdString() + ". It cannot be read.");
    for (const char* written : { "alpha.png", "deep.png", "gray.png", "indexed.png", "palette.png" })
        EXPECT_TRUE(QFile::exists(target.filePath(QString::fromLatin1(written)))) << written;
    // The current palette is the start-up grayscale: a gray picture stays as it was.
    EXPECT_EQ(pixelsOf(QImage(target.filePath("gray.png"))), expectedPixels("gray.png"));
    const std::vector<VexilloraMacroAction*>& steps = m_window->getMacroSystem().getActions();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->getName(), "image_batch_apply");
    EXPECT_TRUE(steps[0]->getParameter().startsWith("source:" + source + "\nmode:0\n"));
    EXPECT_EQ(m_window->getUndoSystem().size(), 0);

    // A true-colour image leaves no current palette to apply: nothing is written.
    ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
    QTemporaryDir empty;
    batch(empty.path(), true);
    EXPECT_EQ(messages(),
        std::vector<std::string> {
            "Could not build converter | The following errors occured:\nThe palette has no colors." });
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());

    // Cancel: nothing.
    batch(empty.path(), false);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());
}

// Into its own folder, the default, a batch writes over none of its pictures
// nor over a result it wrote itself, and says why each other picture is not
// converted.
TEST_F(ImageDialogsWindowTest, BatchApplySummaryGivesEachPictureItsReason)
{
    newWindow();
    QTemporaryDir folder;
    for (const char* name : { "a.jpg", "a.png", "a.bmp" })
        ASSERT_TRUE(QImage(fixture("gray.png")).save(folder.filePath(name))) << name;
    vxtest::writePngHeader(folder.filePath("huge.png"), 20000, 20000);
    std::map<QString, QByteArray> before;
    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        before[name] = vxtest::readFile(folder.filePath(name));
    QSettings().setValue("default_image_dir", folder.path());

    struct Run {
        const char* name;
        const char* mode; ///< the destination mode's item
        QString destination; ///< empty: the folder the dialog starts with
        std::vector<std::string> lines; ///< of the summary, after "Batch apply palette | "
    };
    const auto path = [&folder](const char* name) { return folder.filePath(name).toStdString(); };
    QTemporaryDir other;
    QTemporaryDir elsewhere;
    const QString plain = elsewhere.filePath("plain");
    vxtest::writeFile(plain, "a file");
    const auto notWritten = [&path, &plain](const char* name, const char* result) {
        return "Could not convert " + path(name) + ". " + (plain + "/" + result).toStdString()
            + " could not be written: Not a directory.";
    };
    const Run runs[] = {
        { "OwnFolder", "Indexed", QString(),
            { "Converted 1 of 4 images.",
                "Could not convert " + path("a.jpg") + ". The name " + path("a.gif")
                    + " is taken by a picture converted before it.",
                "Could not convert " + path("a.png") + ". The name " + path("a.gif")
                    + " is taken by a picture converted before it.",
                "Could not convert " + path("huge.png")
                    + ". The image is too large: 20000 x 20000 pixels, more than the 268435456 pixels "
                      "Vexillora opens." } },
        // a.gif of the run before is a source now.
        { "GifOfAContinuousResult", "Continuous", other.path(),
            { "Converted 0 of 5 images.",
                "Could not convert " + path("a.bmp") + ". GIF needs an 8-bit result: choose \"Indexed\".",
                "Could not convert " + path("a.gif") + ". GIF needs an 8-bit result: choose \"Indexed\".",
                "Could not convert " + path("a.jpg") + ". GIF needs an 8-bit result: choose \"Indexed\".",
                "Could not convert " + path("a.png") + ". GIF needs an 8-bit result: choose \"Indexed\".",
                "Could not convert " + path("huge.png")
                    + ". The image is too large: 20000 x 20000 pixels, more than the 268435456 pixels "
                      "Vexillora opens." } },
        // A file in the destination folder's place: the writer's reason ends each line.
        { "DestinationIsAFile", "Indexed", plain,
            { "Converted 0 of 5 images.", notWritten("a.bmp", "a.gif"), notWritten("a.gif", "a.gif"),
                notWritten("a.jpg", "a.gif"), notWritten("a.png", "a.gif"),
                "Could not convert " + path("huge.png")
                    + ". The image is too large: 20000 x 20000 pixels, more than the 268435456 pixels "
                      "Vexillora opens." } },
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        m_image->onExec = [&run](QDialog* shown) {
            auto* dialog = qobject_cast<ImageBatchApplyDialog*>(shown);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            auto* extension = dialog->findChild<QComboBox*>(QStringLiteral("destinationExtension"));
            extension->setCurrentIndex(extension->findText(".gif"));
            imagedialogtest::comboWith(*dialog, "Continuous")
                ->setCurrentIndex(imagedialogtest::comboWith(*dialog, "Continuous")->findText(run.mode));
            if (!run.destination.isEmpty())
                dialog->findChild<QLineEdit*>(QStringLiteral("destinationFolder"))->setText(run.destination);
            return int(QDialog::Accepted);
        };
        m_image->asked.clear();
        trigger("batchApplyAct");
        std::string summary = "Batch apply palette | ";
        for (const std::string& line : run.lines)
            summary += (&line == &run.lines.front() ? "" : "\n") + line;
        EXPECT_EQ(messages(), std::vector<std::string> { summary });
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(vxtest::readFile(folder.filePath(name)), bytes) << name.toStdString();
    }
    EXPECT_TRUE(QDir(other.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(vxtest::readFile(plain), "a file");
}

// A link among the results that leads to a picture of the source folder takes
// its name as the picture itself would; a named pipe and a socket with
// pictures' names are listed with what they are.
TEST_F(ImageDialogsWindowTest, BatchApplyNeitherFollowsLinksOverItsSourceNorPassesOverNamesThatAreNoFiles)
{
    newWindow();
    QTemporaryDir source;
    QTemporaryDir target;
    for (const char* name : { "x.jpg", "y.png" })
        ASSERT_TRUE(QImage(fixture("gray.png")).save(source.filePath(name))) << name;
    const QByteArray picture = vxtest::readFile(source.filePath("y.png"));
    const vxtest::FifoWatchdog fifo(source.filePath("pipe.png"));
    vxtest::makeUnixSocket(source.filePath("socket.bmp"));
    ASSERT_TRUE(QFile::link(source.filePath("y.png"), target.filePath("x.png")));
    m_image->onExec = [&source, &target](QDialog* shown) {
        auto* dialog = qobject_cast<ImageBatchApplyDialog*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        dialog->findChild<QLineEdit*>(QStringLiteral("sourceFolder"))->setText(source.path());
        std::vector<std::pair<QString, QString>> destination { { "folder", target.path() },
            { "extension", "9" } };
        EXPECT_TRUE(dialog->settings()->applySettings(destination));
        return int(QDialog::Accepted);
    };
    trigger("batchApplyAct");

    EXPECT_FALSE(fifo.fired());
    const std::string in = source.path().toStdString() + "/";
    EXPECT_EQ(messages(),
        std::vector<std::string> { "Batch apply palette | Converted 1 of 4 images.\nCould not convert " + in
            + "pipe.png. It is a named pipe, not a file.\nCould not convert " + in
            + "socket.bmp. It is a socket, not a file.\nCould not convert " + in + "x.jpg. The name "
            + target.filePath("x.png").toStdString() + " is taken by a file of the source folder." });
    EXPECT_EQ(vxtest::readFile(source.filePath("y.png")), picture);
    EXPECT_EQ(QFileInfo(target.filePath("x.png")).symLinkTarget(), source.filePath("y.png"));
    EXPECT_TRUE(QFileInfo(target.filePath("y.png")).isFile());
}

// Any file of the source folder is kept, whatever the link that leads to it; a
// link among the pictures that leads to a folder is listed; a missing
// destination folder is said once, before any picture is read.
TEST_F(ImageDialogsWindowTest, BatchApplyKeepsEveryFileOfTheSourceAndSaysAMissingFolderOnce)
{
    QStringList many;
    for (int i = 0; i < 12; ++i)
        many << QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'));
    const struct {
        const char* name;
        QStringList files; ///< of the source folder; pictures by their suffix, else text
        std::vector<std::pair<QString, QString>> links; ///< where, what it points at
        QString destination;
        QString summary; ///< "<source>" and "<target>" for the folders
    } rows[] = {
        { "a link to a source file that is no picture", { "x.jpg", "notes.txt" },
            { { "<target>/x.png", "<source>/notes.txt" } }, "<target>",
            "Batch apply palette | Converted 0 of 1 images.\nCould not convert <source>/x.jpg. The name "
            "<target>/x.png is taken by a file of the source folder." },
        { "a link among the pictures to a folder", { "a.png" }, { { "<source>/album.png", "<target>" } },
            "<target>",
            "Batch apply palette | Converted 1 of 2 images.\nCould not convert <source>/album.png. It is a "
            "folder, not a file." },
        { "a missing destination folder", many, {}, "<target>/missing",
            "Batch apply palette | The folder <target>/missing does not exist." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        newWindow();
        QTemporaryDir source;
        QTemporaryDir target;
        const auto place = [&source, &target](QString path) {
            return path.replace(QStringLiteral("<source>"), source.path())
                .replace(QStringLiteral("<target>"), target.path());
        };
        std::map<QString, QByteArray> before;
        for (const QString& name : row.files) {
            if (name.endsWith(QLatin1String(".txt")))
                vxtest::writeFile(source.filePath(name), "notes\n");
            else
                ASSERT_TRUE(QImage(fixture("gray.png")).save(source.filePath(name))) << name.toStdString();
            before[name] = vxtest::readFile(source.filePath(name));
        }
        for (const auto& [link, pointsAt] : row.links)
            ASSERT_TRUE(QFile::link(place(pointsAt), place(link)));
        const QString destination = place(row.destination);
        m_image->onExec = [&source, &destination](QDialog* shown) {
            auto* dialog = qobject_cast<ImageBatchApplyDialog*>(shown);
            EXPECT_NE(dialog, nullptr);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            dialog->findChild<QLineEdit*>(QStringLiteral("sourceFolder"))->setText(source.path());
            std::vector<std::pair<QString, QString>> settings { { "folder", destination },
                { "extension", "9" } };
            EXPECT_TRUE(dialog->settings()->applySettings(settings));
            return int(QDialog::Accepted);
        };
        trigger("batchApplyAct");

        EXPECT_EQ(messages(), std::vector<std::string> { place(row.summary).toStdString() });
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(vxtest::readFile(source.filePath(name)), bytes) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(target.filePath("missing")));
    }
}

// A real photograph (Debian's mate-backgrounds), scaled down by Pillow,
// quantised to 256 colours with Wu and Floyd-Steinberg in the dialog, saved as
// GIF and read back by Pillow: indices and colours are the ones the dialog showed.
TEST_F(ImageDialogsWindowTest, PhotographQuantisedSavedAsGifAndReadBack)
{
    const QString photo = QStringLiteral("/usr/share/backgrounds/mate/abstract/Elephants.jpg");
    ASSERT_TRUE(QFile::exists(photo)) << "mate-backgrounds is missing: scripts/deps installs it";
    const QString png = output(QStringLiteral("elephants.png"));
    const vxtest::ProcessResult scaled = vxtest::runPython(QStringLiteral(R"PY(
import sys
from PIL import Image
Image.open(sys.argv[1]).convert("RGB").crop((480, 270, 1440, 810)).resize((320, 180), Image.LANCZOS).save(sys.argv[2])
)PY"),
        { photo, png });
    ASSERT_EQ(scaled.exitCode, 0) << scaled.err.toStdString();

    newWindow();
    ASSERT_NE(m_window->loadImage(png), nullptr);
    script<ImageQuantisizeDialog>(
        [](ImageQuantisizeDialog& dialog) {
            choose(dialog, "Quantized");
            choose(dialog, "Wu");
            dialog.findChild<QSpinBox*>()->setValue(256);
            choose(dialog, "Floyd-Steinberg");
        },
        true);
    trigger("quantisizeAct");
    ASSERT_NE(m_shown, nullptr);
    ASSERT_EQ(m_shown->mode, VXImage::MODE_INDEXED_8BIT);
    ASSERT_GT(m_shown->palette.colors.size(), 200u);
    const QString gif = output(QStringLiteral("elephants.gif"));
    ASSERT_TRUE(m_window->saveFile(gif));

    const vxtest::ProcessResult read = vxtest::runPython(QStringLiteral(R"PY(
import sys
from PIL import Image
image = Image.open(sys.argv[1])
assert image.mode == "P", image.mode
sys.stdout.write("%d %d\n" % image.size)
sys.stdout.write(" ".join(str(i) for i in image.getdata()) + "\n")
palette = image.getpalette()
sys.stdout.write(" ".join("%02x%02x%02x" % tuple(palette[3 * i:3 * i + 3]) for i in range(len(palette) // 3)) + "\n")
)PY"),
        { gif });
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QStringList lines = QString::fromLatin1(read.out).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "320 180");
    const QStringList indices = lines[1].split(QLatin1Char(' '));
    const QStringList colours = lines[2].split(QLatin1Char(' '));
    ASSERT_EQ(indices.size(), 320 * 180);
    ASSERT_GE(static_cast<size_t>(colours.size()), m_shown->palette.colors.size());
    const QImage* shown = m_shown->getQImage();
    int mismatches = 0;
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 320; ++x) {
            const int index = shown->constScanLine(y)[x];
            const RGBAColor<unsigned int>& c = m_shown->palette.colors[static_cast<size_t>(index)];
            const QString colour = QString::asprintf("%02x%02x%02x", c.r >> 8, c.g >> 8, c.b >> 8);
            const QString& read = indices[y * 320 + x];
            if (read.toInt() != index || colours[read.toInt()] != colour)
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace apptest
