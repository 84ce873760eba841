// Opening, saving and closing images, the action taken on true-colour images,
// and the question asked before unsaved work is dropped.
#include "imagewindowfixture.h"

#include <functional>

#include "dialogs/rgbimageonloadactiondialog.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImageWriter>

#include <cstring>

namespace apptest
{
namespace
{

// Fixture for the image-file tests: each test builds its window through newWindow, loads fixtures
// or output files, triggers actions by object name and checks what the fake prompts recorded in
// m_image.
class ImageFilesTest : public ImageWindowTest
{
protected:
    QString title() const { return m_window->windowTitle(); }
    void trigger(const QString& name) { action(*m_window, name)->trigger(); }
    /// Writes text to a file that a failed save must leave as it was.
    static void writeSentinel(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old contents");
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty array, so a missing target never compares
        // equal to "old contents".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// Replaces the window; the old one goes first, with its database connection.
    void newWindow(int rgbOnLoadAction = 1)
    {
        m_window.reset();
        // The argument becomes the stored RGB-on-load action. Going by
        // EachOnLoadActionConvertsWithItsOwnUndoStep, the default 1 keeps a true-colour image as
        // RGB with a single undo step, and 0 asks through the convert dialog.
        m_window = makeImageWindow(rgbOnLoadAction);
    }
    std::unique_ptr<VexilloraMainWindow> m_window;
};

// One fixture file with the mode, size and palette length its loaded image must have. A
// paletteEntries of -1 skips the palette-length check.
struct LoadCase {
    const char* file;
    VXImage::ImageMode mode;
    int width;
    int height;
    int paletteEntries; ///< entries of the image's palette
};

TEST_F(ImageFilesTest, LoadsEachKindOfFileWithItsPixels)
{
    const LoadCase cases[] = {
        { "alpha.png", VXImage::MODE_RGB, 5, 3, 0 },
        { "gray.png", VXImage::MODE_INDEXED_8BIT, 5, 3, 256 },
        { "palette.png", VXImage::MODE_INDEXED_8BIT, 5, 3, 4 },
        { "deep.png", VXImage::MODE_RGB, 5, 3, 0 },
        { "indexed.gif", VXImage::MODE_INDEXED_8BIT, 5, 3, -1 },
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.file);
        newWindow();
        // loadImage returns the new current image, or null when the file is refused.
        const VXImage* image = m_window->loadImage(fixture(c.file));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image, m_window->getCurrentImage());
        EXPECT_EQ(image->mode, c.mode);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // GIF colour tables come in powers of two; the colours used are what counts.
        if (c.paletteEntries >= 0) {
            EXPECT_EQ(static_cast<int>(image->palette.colors.size()), c.paletteEntries);
        }
        // Pixels are compared as RGBA bytes, four per pixel, against the reference bytes kept for
        // each fixture.
        EXPECT_EQ(pixelsOf(*image->getQImage()), expectedPixels(c.file));
        // A true-colour image shows no palette; an indexed one shows its own.
        EXPECT_EQ(*m_window->getPaletteView()->getPalette(), image->palette);
        // The text before " / " is empty in these windows. The file part is the bare name,
        // followed by " - Vexillora" and no change mark.
        EXPECT_EQ(
            title(), QStringLiteral(" / ") + QString::fromLatin1(c.file) + QStringLiteral(" - Vexillora"));
        // Loading a file is the one entry in the undo history.
        EXPECT_EQ(m_window->getUndoSystem().size(), 1);
        EXPECT_TRUE(messages().empty());
    }
}

// Grayscale PNGs load as 8-bit indexed images whose index equals the gray level.
TEST_F(ImageFilesTest, GrayscalePngShowsTheGrayPalette)
{
    newWindow();
    const VXImage* image = m_window->loadImage(fixture("gray.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->palette.colors, createGrayscalePalette().colors);
    EXPECT_EQ(m_window->getPaletteView()->getPalette()->colors, createGrayscalePalette().colors);
    // Each gray level is its own index.
    const QByteArray expected = expectedPixels("gray.png");
    // Each index is checked against the red byte of the reference pixel. For x = 2, y = 1 in the
    // 5-wide image, that byte is at (1 * 5 + 2) * 4 = 28.
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            EXPECT_EQ(image->getQImage()->pixelIndex(x, y),
                static_cast<unsigned char>(expected[(y * image->width + x) * 4]));
}

TEST_F(ImageFilesTest, NumPyFileGivesAContinuousImage)
{
    newWindow();
    const VXImage* image = m_window->loadImage(fixture("values.npy"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->mode, VXImage::MODE_CONTINUOUS);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    // The values 0, 2.5, ..., 27.5 in storage order, scaled so that the largest is 65536.
    const auto* values = static_cast<const float*>(image->data);
    // Element i is expected at i * 2.5 * 65536 / 27.5. For example, i = 1 gives about 5957.8, and
    // i = 11 gives 27.5 * 65536 / 27.5 = 65536.
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(values[i], static_cast<float>(i * 2.5 * 65536.0 / 27.5)) << i;
    EXPECT_TRUE(messages().empty());
}

// Establishes a loaded image first, so the test can show that refused files leave it, and its
// single undo step, untouched.
TEST_F(ImageFilesTest, UnreadableFilesChangeNothing)
{
    newWindow();
    ASSERT_NE(m_window->loadImage(fixture("gray.png")), nullptr);
    const VXImage* before = m_window->getCurrentImage();

    // Each recorded message reads as its title, " | ", then its text. Here the title is the
    // application's display name and the path uses native separators.
    EXPECT_EQ(m_window->loadImage(fixture("text.png")), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
        (QApplication::applicationDisplayName()
            + QStringLiteral(" | Cannot load %1.\nUnknown error.")
                  .arg(QDir::toNativeSeparators(fixture("text.png"))))
            .toStdString());
    EXPECT_EQ(m_image->asked[0].icon, QMessageBox::Critical);
    // NumPy files that cannot be read say so in the same words.
    for (const char* file : { "garbage.npy", "garbage.npz", "missing.npy", "missing.gif" }) {
        SCOPED_TRACE(file);
        // Clearing the recorded prompts makes messages() hold only the prompts for the current
        // file.
        m_image->asked.clear();
        EXPECT_EQ(m_window->loadImage(fixture(file)), nullptr);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0],
            (QApplication::applicationDisplayName()
                + QStringLiteral(" | Cannot load %1.\nUnknown error.")
                      .arg(QDir::toNativeSeparators(fixture(file))))
                .toStdString());
        EXPECT_EQ(m_image->asked[0].icon, QMessageBox::Critical);
    }
    // The same pointer means the earlier image object was kept, not replaced by a copy.
    EXPECT_EQ(m_window->getCurrentImage(), before);
    EXPECT_EQ(m_window->getUndoSystem().size(), 1);
}

// Files declaring more pixels than any image may have, one of each kind the
// window opens, of hundreds of megabytes that are holes on disk. Each is
// refused by its header with the one message, before its pixels are read.
TEST_F(ImageFilesTest, ImagesBeyondTheSizeLimitAreRefusedWithOneMessage)
{
    // The script writes the oversized files into the test's output folder. A non-zero exit stops
    // the test and shows the script's error output.
    const vxtest::ProcessResult made = vxtest::runProcess(QStringLiteral(VX_SYSTEM_PYTHON),
        { vxtest::dataPath(QStringLiteral("../formats/make_oversized_images.py")), m_out.path() });
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    // The refused sizes as the message must print them. For example, 16385 x 16384 = 268451840 is
    // one row past 16384 x 16384 = 268435456, the limit named in the message. 20000 x 20000 =
    // 400000000 is far above it.
    const struct {
        const char* file;
        int width, height;
    } rows[] = { { "wide.png", 20000, 20000 }, { "wide.gif", 16385, 16384 }, { "wide.npy", 16385, 16384 },
        { "wide.npz", 16384, 16385 } };
    newWindow();
    ASSERT_NE(m_window->loadImage(fixture("palette.png")), nullptr);
    const VXImage* before = m_window->getCurrentImage();
    // Captured so each refused file can be shown to leave the title as it was.
    const QString title = this->title();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // Only this file's prompt is counted, so exactly one message is required per refused file.
        m_image->asked.clear();
        const QString path = output(QString::fromLatin1(row.file));
        EXPECT_EQ(m_window->loadImage(path), nullptr);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0],
            (QApplication::applicationDisplayName()
                + QStringLiteral(" | Cannot load %1.\nThe image is too large: %2 x %3 pixels, more than the "
                                 "268435456 pixels Vexillora opens.")
                      .arg(QDir::toNativeSeparators(path))
                      .arg(row.width)
                      .arg(row.height))
                .toStdString());
        EXPECT_EQ(m_image->asked[0].icon, QMessageBox::Critical);
        EXPECT_EQ(m_window->getCurrentImage(), before);
        EXPECT_EQ(this->title(), title);
        EXPECT_EQ(m_window->getUndoSystem().size(), 1);
    }
}

// Opening through the action records one "open" prompt whose text is the whole filter string.
TEST_F(ImageFilesTest, OpenImageOffersEveryFormatAndRemembersTheFolder)
{
    newWindow();
    m_image->openNames.push_back(fixture("gray.png"));
    trigger("openImageAct");
    ASSERT_NE(m_window->getCurrentImage(), nullptr);
    ASSERT_EQ(m_image->asked.size(), 1u);
    const AskedPrompt& asked = m_image->asked[0];
    EXPECT_EQ(asked.kind, "open");
    EXPECT_EQ(asked.title, "Open image");
    // Linux file dialogs split patterns at blanks only: "*.svg;" would match no file.
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral(
        "All image files(*.bmp *.cur *.gif *.icns *.ico *.jpeg *.jpg *.npy *.npz *.pbm *.pgm *.png *.ppm "
        "*.svg *.svgz *.tga *.tif *.tiff *.wbmp *.webp *.xbm *.xpm);;BMP (*.bmp);;")))
        << asked.text.toStdString();
    // Filters are separated by ";;", and each format lists its suffixes separated by blanks.
    EXPECT_TRUE(asked.text.contains(QStringLiteral(";;SVG (*.svg *.svgz);;TGA (*.tga);;")));
    EXPECT_FALSE(asked.text.contains(QStringLiteral("*.svg;")));
    EXPECT_TRUE(asked.text.endsWith(QStringLiteral(";;XPM (*.xpm);;All files (* *.*)")));
    // The first filter, "All image files(...)", is the one preselected.
    EXPECT_EQ(m_image->lastSelectedFilter, asked.text.section(QStringLiteral(";;"), 0, 0));
    // After a successful open, the folder of the opened file is stored as the default image
    // folder.
    EXPECT_EQ(QSettings().value(QStringLiteral("default_image_dir")).toString(), s_dir->path());

    // A cancelled dialog stores nothing new and keeps the image.
    const VXImage* image = m_window->getCurrentImage();
    // With the setting removed, a second open that picks no file must not write it again.
    QSettings().remove(QStringLiteral("default_image_dir"));
    trigger("openImageAct");
    EXPECT_EQ(m_window->getCurrentImage(), image);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("default_image_dir")));
}

TEST_F(ImageFilesTest, FirstImageDialogsStartInPicturesOrElseHome)
{
    // The test's own home has no Pictures folder until the test makes one.
    const QString pictures = QDir::home().filePath(QStringLiteral("Pictures"));
    ASSERT_FALSE(QFileInfo::exists(pictures));
    // The first pass runs without a Pictures folder, so both dialogs must start in the home
    // folder. The second pass creates the folder first.
    for (const bool withPictures : { false, true }) {
        SCOPED_TRACE(withPictures ? "with a Pictures folder" : "without a Pictures folder");
        if (withPictures) {
            ASSERT_TRUE(QDir().mkpath(pictures));
        }
        newWindow();
        trigger("openImageAct");
        // An unnamed image gives Save image as something to save, so the test records a second
        // dialog and its starting folder.
        m_window->setCurrentImage(
            new VXImage(2, 2, VXImage::MODE_INDEXED_32BIT, nullptr, createGrayscalePalette()), QString(),
            false, false);
        trigger("saveImageAsAct");
        // Two prompts are expected: the open dialog and then the save dialog.
        ASSERT_EQ(m_image->asked.size(), 2u);
        for (const AskedPrompt& asked : m_image->asked)
            EXPECT_EQ(asked.dir, withPictures ? pictures : QDir::homePath()) << asked.title.toStdString();
    }
    QDir(pictures).removeRecursively();
}

// What each stored RGB-on-load action leaves after opening a true-colour
// image, and that one Undo goes back to the image as loaded.
struct OnLoadCase {
    // The stored on-load action code under test.
    int action;
    VXImage::ImageMode mode;
    // The palette length expected after loading; -1 skips the check.
    int paletteEntries;
    // The expected undo history length. A value of 1 means the load alone, and 2 means the load
    // plus the conversion step.
    int steps;
};

TEST_F(ImageFilesTest, EachOnLoadActionConvertsWithItsOwnUndoStep)
{
    // Shown before loading, this becomes the last palette that actions 6 and 7 must give the
    // image.
    Palette<unsigned int> lastPalette = createHuePalette(16);
    const OnLoadCase cases[] = {
        { 1, VXImage::MODE_RGB, 0, 1 },
        { 2, VXImage::MODE_INDEXED_8BIT, 256, 2 }, // the convert dialog, accepted with its first preset
        { 3, VXImage::MODE_INDEXED_8BIT, 256, 2 },
        { 4, VXImage::MODE_INDEXED_32BIT, 766, 2 },
        { 5, VXImage::MODE_CONTINUOUS, 766, 2 },
        { 6, VXImage::MODE_INDEXED_8BIT, 16, 2 },
        { 7, VXImage::MODE_CONTINUOUS, 16, 2 },
        { 8, VXImage::MODE_INDEXED_8BIT, -1, 2 },
        { 9, VXImage::MODE_INDEXED_32BIT, 1024, 2 },
    };
    for (const OnLoadCase& c : cases) {
        SCOPED_TRACE(c.action);
        newWindow(c.action);
        // Every dialog is accepted. Only action 2 opens one, as the check below confirms.
        m_image->onExec = [](QDialog*) { return int(QDialog::Accepted); };
        m_window->setCurrentPalette(lastPalette, 0, QString(), false, false, true);
        ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
        const VXImage* image = m_window->getCurrentImage();
        EXPECT_EQ(image->mode, c.mode);
        if (c.paletteEntries >= 0) {
            EXPECT_EQ(static_cast<int>(image->palette.colors.size()), c.paletteEntries);
        }
        if (c.action == 6 || c.action == 7) {
            EXPECT_EQ(image->palette.colors, lastPalette.colors);
        }
        EXPECT_EQ(m_window->getUndoSystem().size(), c.steps);
        EXPECT_EQ(m_window->getRGBOnLoadAction(), c.action);
        // The conversion keeps the file name and marks the image changed.
        EXPECT_EQ(title(), QStringLiteral(" / alpha.png%1 - Vexillora").arg(c.steps == 2 ? "*" : ""));
        if (c.action == 2) {
            ASSERT_EQ(m_image->asked.size(), 1u);
            EXPECT_EQ(m_image->asked[0].kind, "exec");
            EXPECT_EQ(m_image->asked[0].title, "Convert image");
        } else {
            EXPECT_TRUE(m_image->asked.empty());
        }

        // With two steps, Undo returns to the RGB image exactly as loaded. With one step, it
        // undoes the load itself and leaves no image.
        action(*m_window, "undoAct")->trigger();
        if (c.steps == 2) {
            ASSERT_NE(m_window->getCurrentImage(), nullptr);
            EXPECT_EQ(m_window->getCurrentImage()->mode, VXImage::MODE_RGB);
            EXPECT_EQ(pixelsOf(*m_window->getCurrentImage()->getQImage()), expectedPixels("alpha.png"));
            EXPECT_EQ(title(), " / alpha.png - Vexillora");
        } else {
            EXPECT_EQ(m_window->getCurrentImage(), nullptr);
        }
    }
}

// Action 0 makes the window ask what to do with each true-colour image.
TEST_F(ImageFilesTest, AskedActionCanBecomeTheDefault)
{
    newWindow(0);
    m_image->onExec = [](QDialog* dialog) {
        auto* asked = qobject_cast<RGBImageOnLoadActionDialog*>(dialog);
        EXPECT_NE(asked, nullptr);
        if (asked == nullptr)
            return int(QDialog::Rejected);
        QComboBox* combo = asked->findChild<QComboBox*>();
        // The dialog offers nine choices and preselects keeping RGB.
        EXPECT_EQ(combo->count(), 9);
        EXPECT_EQ(combo->currentText(), "Nothing (keep as RGB)");
        combo->setCurrentIndex(combo->findText(QStringLiteral("Convert to 8bit grayscale")));
        asked->findChild<QCheckBox*>()->setChecked(true);
        return int(QDialog::Accepted);
    };
    ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
    ASSERT_EQ(m_image->asked.size(), 1u);
    EXPECT_EQ(m_image->asked[0].kind, "exec");
    EXPECT_EQ(m_image->asked[0].title, "Convert image");
    EXPECT_EQ(m_window->getCurrentImage()->mode, VXImage::MODE_INDEXED_8BIT);
    EXPECT_EQ(m_window->getUndoSystem().size(), 2);
    EXPECT_EQ(m_window->getRGBOnLoadAction(), 3);
    // Codes 0 to 9 each have a checkable action named rgbOnLoad<code>Act, and only the stored code
    // is checked.
    for (int code = 0; code < 10; ++code) {
        EXPECT_EQ(action(*m_window, QStringLiteral("rgbOnLoad%1Act").arg(code))->isChecked(), code == 3)
            << code;
    }

    // The next true-colour image is converted without asking.
    ASSERT_NE(m_window->loadImage(fixture("deep.png")), nullptr);
    // The prompt count stays at one, so the second true-colour file was converted without a
    // dialog.
    EXPECT_EQ(m_image->asked.size(), 1u);
    EXPECT_EQ(m_window->getCurrentImage()->mode, VXImage::MODE_INDEXED_8BIT);
}

TEST_F(ImageFilesTest, CancelledActionDialogKeepsTheImageAndTheDefault)
{
    newWindow(0);
    // No onExec handler is set, so the dialog ends without acceptance. The image stays RGB with
    // one step, and the stored action stays 0.
    ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
    EXPECT_EQ(m_image->asked.size(), 1u);
    EXPECT_EQ(m_window->getCurrentImage()->mode, VXImage::MODE_RGB);
    EXPECT_EQ(m_window->getUndoSystem().size(), 1);
    EXPECT_EQ(m_window->getRGBOnLoadAction(), 0);
    EXPECT_TRUE(action(*m_window, "rgbOnLoad0Act")->isChecked());
    // Indexed images never ask.
    ASSERT_NE(m_window->loadImage(fixture("gray.png")), nullptr);
    EXPECT_EQ(m_image->asked.size(), 1u);
}

TEST_F(ImageFilesTest, TrueColourImageLeavesGrayscaleAsTheLastPalette)
{
    newWindow(1);
    // A hue palette is shown before the first true-colour load.
    m_window->setCurrentPalette(createHuePalette(16), 0, QString(), false, false, true);
    ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
    EXPECT_TRUE(m_window->getPaletteView()->getPalette()->colors.empty());
    ASSERT_NE(m_window->loadImage(fixture("alpha.png")), nullptr);
    action(*m_window, "toIndexedLastPaletteAct")->trigger();
    ASSERT_EQ(m_window->getCurrentImage()->mode, VXImage::MODE_INDEXED_8BIT);
    EXPECT_EQ(m_window->getCurrentImage()->palette.colors, createGrayscalePalette().colors);
}

TEST_F(ImageFilesTest, SaveImageWritesTheLoadedFileWithoutAsking)
{
    newWindow();
    const QString path = output("copy.png");
    // The fixture is copied so that saving overwrites only the copy.
    ASSERT_TRUE(QFile::copy(fixture("alpha.png"), path));
    ASSERT_NE(m_window->loadImage(path), nullptr);
    // Mirroring marks the image changed, which the "*" in the title confirms.
    action(*m_window, "mirrorVAct")->trigger();
    EXPECT_EQ(title(), " / copy.png* - Vexillora");
    trigger("saveImageAct");
    EXPECT_TRUE(m_image->asked.empty());
    EXPECT_EQ(title(), " / copy.png - Vexillora");
    // Pillow reads back the mirrored pixels.
    const vxtest::ProcessResult read = vxtest::runPython(
        QStringLiteral("import sys\nfrom PIL import "
                       "Image\nsys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGBA')"
                       ".transpose(Image.FLIP_LEFT_RIGHT).tobytes())"),
        { path });
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, expectedPixels("alpha.png"));
}

TEST_F(ImageFilesTest, SaveImageOfAnUnnamedImageAsksForAName)
{
    newWindow();
    m_window->setCurrentImage(new VXImage(4, 4, VXImage::MODE_CONTINUOUS, nullptr, createGrayscalePalette()),
        QString(), true, false);
    trigger("saveImageAct");
    ASSERT_EQ(m_image->asked.size(), 1u);
    EXPECT_EQ(m_image->asked[0].kind, "save");
    EXPECT_EQ(m_image->asked[0].title, "Save image as");
    QString formats, patterns;
    // The expected save filter is built from the formats QImageWriter reports. Each format appears
    // in upper case as "<NAME> files (*.<suffix>)", after the NumPy entries.
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        formats += QStringLiteral(";;%1 files (*.%2)").arg(QString::fromLatin1(format).toUpper(), format);
        patterns += QStringLiteral(" *.") + format;
    }
    EXPECT_EQ(m_image->asked[0].text,
        QStringLiteral(
            "All image formats (*.npy *.npz%1);;NPY files (*.npy);;NPZ files (*.npz)%2;;All files (* *.*)")
            .arg(patterns, formats));
    // For an image with no name, PNG is the preselected filter.
    EXPECT_EQ(m_image->lastSelectedFilter, "PNG files (*.png)");
    // The image has no name and counts as changed, so the file part of the title is just "*".
    EXPECT_EQ(title(), " / * - Vexillora");
}

TEST_F(ImageFilesTest, ContinuousImageSavesAsNumPyArrays)
{
    for (const char* suffix : { "npy", "npz" }) {
        SCOPED_TRACE(suffix);
        newWindow();
        ASSERT_NE(m_window->loadImage(fixture("values.npy")), nullptr);
        // Mirroring makes the saved values differ from the fixture, so the check covers what is in
        // memory.
        action(*m_window, "mirrorHAct")->trigger();
        const QString path = output(QStringLiteral("saved.%1").arg(suffix));
        m_image->saveNames.push_back(path);
        trigger("saveImageAsAct");
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(title(), QStringLiteral(" / saved.%1 - Vexillora").arg(suffix));
        // Saving stores the output folder as the default image folder.
        EXPECT_EQ(QSettings().value(QStringLiteral("default_image_dir")).toString(), m_out.path());
        // numpy's own reader sees shape (width, height) and the image's values. Header and values
        // go out through the one byte stream: print() would hold the header back in the text layer
        // and let the values overtake it in a pipe.
        const vxtest::ProcessResult read = vxtest::runPython(QStringLiteral(R"PY(
import sys
import numpy as np
a = np.load(sys.argv[1])
if sys.argv[1].endswith('z'): a = a['img']
sys.stdout.buffer.write(f'{a.shape} {a.dtype}\n'.encode() + a.astype('<f4').tobytes())
)PY"),
            { path });
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        // The file holds float64 values in shape (4, 3), that is width by height.
        const QByteArray header = QByteArrayLiteral("(4, 3) float64\n");
        ASSERT_TRUE(read.out.startsWith(header)) << read.out.left(40).toStdString();
        const VXImage* image = m_window->getCurrentImage();
        // The script converted the values to little-endian float32, so its bytes must equal the
        // image data: 4 * 3 * 4 = 48 bytes.
        EXPECT_EQ(read.out.mid(header.size()),
            QByteArray(static_cast<const char*>(image->data), image->width * image->height * 4));
    }
}

// A save the window refuses: the file to load, the name to save as, and the expected message text.
struct RefusedSave {
    const char* fixture;
    const char* target;
    const char* text; ///< %1 is the target's path
};

TEST_F(ImageFilesTest, RefusedSavesLeaveTheOldFile)
{
    // An RGB image saved as GIF gets its own message. Every other refused pairing gets the generic
    // text with the target path.
    const RefusedSave cases[] = {
        { "alpha.png", "rgb.gif", "Unable to save RGB image as .gif." },
        { "gray.png", "indexed.npy", "Unable to save %1." },
        { "alpha.png", "rgb.npz", "Unable to save %1." },
        { "gray.png", "nowriter.unknownformat", "Unable to save %1." },
    };
    for (const RefusedSave& c : cases) {
        SCOPED_TRACE(c.target);
        newWindow();
        ASSERT_NE(m_window->loadImage(fixture(c.fixture)), nullptr);
        action(*m_window, "mirrorVAct")->trigger();
        const QString path = output(c.target);
        // The old file must survive the refusal byte for byte.
        writeSentinel(path);
        m_image->saveNames.push_back(path);
        trigger("saveImageAsAct");
        ASSERT_EQ(messages().size(), 1u);
        QString text = QString::fromLatin1(c.text);
        // The path is inserted as given, not converted to native separators.
        text.replace(QStringLiteral("%1"), path);
        EXPECT_EQ(messages()[0], (QStringLiteral("Could not save | ") + text).toStdString());
        EXPECT_EQ(contents(path), "old contents");
        // Still changed and still named after the file it came from.
        EXPECT_EQ(title(), QStringLiteral(" / %1* - Vexillora").arg(c.fixture));
        // A refused save stores no default save type.
        EXPECT_FALSE(QSettings().contains(QStringLiteral("default_image_save_type")));
    }
    // Only the four old files may remain in the output folder, one per case.
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files).size(), 4) << "no temporary file may stay behind";
}

TEST_F(ImageFilesTest, IndexedImageSavesAsGifWithTheShownPalette)
{
    newWindow();
    ASSERT_NE(m_window->loadImage(fixture("palette.png")), nullptr);
    const QString path = output("saved.gif");
    // Here the old contents must be replaced, because this save succeeds.
    writeSentinel(path);
    m_image->saveNames.push_back(path);
    trigger("saveImageAsAct");
    EXPECT_TRUE(messages().empty());
    // For an indexed image, the list of all formats starts with GIF.
    EXPECT_TRUE(m_image->asked[0].text.startsWith(QStringLiteral("All image formats (*.gif *.")));
    EXPECT_TRUE(m_image->asked[0].text.contains(QStringLiteral(")"
                                                               ";;GIF files (*.gif);;")));
    const vxtest::ProcessResult read = vxtest::runPython(
        QStringLiteral("import sys\nfrom PIL import "
                       "Image\nsys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGBA').tobytes())"),
        { path });
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_EQ(read.out, expectedPixels("palette.png"));
}

// A palette of any length saves: the file's colour table is grown to a power of two, and
// indices past the palette's end get its last colour (black when it is empty), as shown.
TEST_F(ImageFilesTest, GifOfAShortenedPaletteShowsWhatTheWindowShows)
{
    // Looks up the action that sets the palette to the given length.
    const auto sizeEntry
        = [this](int size) { return action(*m_window, QStringLiteral("paletteSize%1Act").arg(size)); };
    // Three ways to shorten the four-entry palette of palette.png, each with the length it must
    // leave.
    const struct {
        const char* name;
        std::function<void()> shorten;
        std::size_t entries;
    } rows[] = {
        { "three_entries",
            [this] {
                // Selects index 3, the fourth entry, so cutting it leaves three entries.
                m_window->getPaletteView()->setSelected({ 3 });
                trigger("cutAct");
            },
            3 },
        { "two_entries", [&] { sizeEntry(2)->trigger(); }, 2 },
        { "no_entries",
            [this] {
                // Selecting everything and cutting leaves an empty palette.
                trigger("selectAllAct");
                trigger("cutAct");
            },
            0 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        newWindow();
        ASSERT_NE(m_window->loadImage(fixture("palette.png")), nullptr);
        row.shorten();
        ASSERT_EQ(m_window->getPaletteView()->getPalette()->colors.size(), row.entries);
        const QString path = output(QStringLiteral("%1.gif").arg(row.name));
        m_image->saveNames.push_back(path);
        trigger("saveImageAsAct");
        EXPECT_TRUE(messages().empty()) << messages().front();
        const vxtest::ProcessResult read = vxtest::runPython(
            QStringLiteral(
                "import sys\nfrom PIL import "
                "Image\nsys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGBA').tobytes())"),
            { path });
        ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
        // The pixels are compared with what the window shows, not the fixture, because indices
        // past the palette's end are shown with substitute colours.
        EXPECT_EQ(read.out, pixelsOf(*m_window->getCurrentImage()->getQImage()));
    }
}

TEST_F(ImageFilesTest, CloseImageAsksAndCancelKeepsTheImage)
{
    newWindow();
    ASSERT_NE(m_window->loadImage(fixture("gray.png")), nullptr);
    action(*m_window, "mirrorVAct")->trigger();
    // The fake message box answers from this queue, one button per question.
    m_image->buttons = { QMessageBox::Cancel };
    trigger("closeImageAct");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Vexillora | The image has been modified.\nDo you want to save your changes?");
    EXPECT_EQ(m_image->asked[0].icon, QMessageBox::Warning);
    // The question offers Save, Discard and Cancel.
    EXPECT_EQ(m_image->asked[0].buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_NE(m_window->getCurrentImage(), nullptr);

    // Discard drops the edit and closes the image.
    m_image->buttons = { QMessageBox::Discard };
    trigger("closeImageAct");
    EXPECT_EQ(m_window->getCurrentImage(), nullptr);
    // With no image, the file part of the title is empty.
    EXPECT_EQ(title(), " /  - Vexillora");
    // The close is a step of its own.
    action(*m_window, "undoAct")->trigger();
    ASSERT_NE(m_window->getCurrentImage(), nullptr);
    EXPECT_EQ(title(), " / gray.png* - Vexillora");
}

TEST_F(ImageFilesTest, DiscardThenCancelKeepsTheImageFlaggedAsChanged)
{
    newWindow();
    ASSERT_NE(m_window->loadImage(fixture("gray.png")), nullptr);
    action(*m_window, "mirrorVAct")->trigger();
    const VXImage* image = m_window->getCurrentImage();

    // Discard, then cancel the file dialog: nothing happened, so nothing may be forgotten.
    m_image->buttons = { QMessageBox::Discard };
    trigger("openImageAct");
    // Two prompts are recorded: the question and the open dialog.
    EXPECT_EQ(m_image->asked.size(), 2u);
    EXPECT_EQ(m_window->getCurrentImage(), image);
    EXPECT_EQ(title(), " / gray.png* - Vexillora");

    // So the next command asks again.
    m_image->buttons = { QMessageBox::Cancel };
    trigger("closeImageAct");
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(m_window->getCurrentImage(), image);

    // Discard followed by a real open replaces the image, which then is unchanged.
    m_image->buttons = { QMessageBox::Discard };
    // This time a file name is queued, so the open completes and the new image is unchanged.
    m_image->openNames.push_back(fixture("palette.png"));
    trigger("openImageAct");
    EXPECT_EQ(title(), " / palette.png - Vexillora");
}

} // namespace
} // namespace apptest
