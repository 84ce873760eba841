// Mode conversions, mirror and rotate with their undo steps, colour
// interpolation, printing to a PDF file and the Help menu's boxes.
#include "imagewindowfixture.h"
#include "printedpage.h"
#include "urlrecorder.h"

#include "dialogs/vexilloraaboutdialog.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTransform>
#include <QUrl>

namespace apptest
{

namespace
{

class ImageCommandsTest : public ImageWindowTest
{
protected:
    // Each load starts from a new window, so the undo history and the title begin fresh for every
    // case.
    void load(const char* name, int rgbOnLoadAction = 1)
    {
        newWindow(rgbOnLoadAction);
        ASSERT_NE(m_window->loadImage(fixture(name)), nullptr);
    }
    const VXImage* image() const { return m_window->getCurrentImage(); }
    QString title() const { return m_window->windowTitle(); }
    void trigger(const QString& name) { MainWindowTest::trigger(*m_window, name); }
    /// Replaces the window; the old one goes first, with its database connection.
    void newWindow(int rgbOnLoadAction = 1)
    {
        m_window.reset();
        m_window = makeImageWindow(rgbOnLoadAction);
    }
    std::unique_ptr<VexilloraMainWindow> m_window;
};

// Mirror and rotate against Qt's own transforms of the shown picture.
struct TransformCase {
    const char* action;
    std::function<QImage(const QImage&)> expected;
};

TEST_F(ImageCommandsTest, MirrorAndRotateThenUndo)
{
    // mirrorHAct is compared with mirrored(false, true), which flips top to bottom, and mirrorVAct
    // with mirrored(true, false), which flips left to right. rotate(90) turns clockwise in Qt's
    // y-down coordinates.
    const TransformCase cases[] = {
        { "mirrorHAct", [](const QImage& p) { return p.mirrored(false, true); } },
        { "mirrorVAct", [](const QImage& p) { return p.mirrored(true, false); } },
        { "rotateCWAct", [](const QImage& p) { return p.transformed(QTransform().rotate(90)); } },
        { "rotateCCWAct", [](const QImage& p) { return p.transformed(QTransform().rotate(-90)); } },
    };
    for (const char* file : { "alpha.png", "palette.png", "values.npy" }) {
        for (const TransformCase& c : cases) {
            SCOPED_TRACE(std::string(file) + " " + c.action);
            load(file);
            // copy() detaches the reference picture from the image that the command changes.
            const QImage before = image()->getQImage()->copy();
            const VXImage::ImageMode mode = image()->mode;
            trigger(QString::fromUtf8(c.action));
            EXPECT_EQ(image()->mode, mode);
            EXPECT_EQ(pixelsOf(*image()->getQImage()), pixelsOf(c.expected(before)));
            EXPECT_EQ(title(), QStringLiteral(" / %1* - Vexillora").arg(file));
            // A freshly loaded image already holds one undo entry, so a single command makes two.
            EXPECT_EQ(m_window->getUndoSystem().size(), 2);

            // Undo must restore both the pixels and the title without its '*', and redo must bring
            // both back.
            trigger("undoAct");
            EXPECT_EQ(pixelsOf(*image()->getQImage()), pixelsOf(before));
            EXPECT_EQ(title(), QStringLiteral(" / %1 - Vexillora").arg(file));
            trigger("redoAct");
            EXPECT_EQ(pixelsOf(*image()->getQImage()), pixelsOf(c.expected(before)));
            EXPECT_EQ(title(), QStringLiteral(" / %1* - Vexillora").arg(file));
            // asked is not cleared between cases, so this checks that no prompt came up in any
            // case so far.
            EXPECT_TRUE(m_image->asked.empty());
        }
    }
}

struct ConversionCase {
    const char* file;
    const char* action;
    VXImage::ImageMode mode;
    std::function<Palette<unsigned int>()> palette;
};

TEST_F(ImageCommandsTest, ModeConversionsThenUndo)
{
    // A null palette function means only the mode, size and palette view are checked, not the
    // palette colours.
    const ConversionCase cases[] = {
        { "alpha.png", "toGrayscaleAct", VXImage::MODE_INDEXED_8BIT, createGrayscalePalette },
        { "alpha.png", "toExtGrayscaleAct", VXImage::MODE_INDEXED_32BIT, createExtendedGrayscalePalette },
        { "alpha.png", "toContGrayscaleAct", VXImage::MODE_CONTINUOUS, createExtendedGrayscalePalette },
        { "gray.png", "toContGrayscaleAct", VXImage::MODE_CONTINUOUS, createExtendedGrayscalePalette },
        { "alpha.png", "toIndexedLastPaletteAct", VXImage::MODE_INDEXED_8BIT, createGrayscalePalette },
        { "alpha.png", "toContLastPaletteAct", VXImage::MODE_CONTINUOUS, createGrayscalePalette },
        { "alpha.png", "toIndexed8bitAct", VXImage::MODE_INDEXED_8BIT, nullptr },
        { "alpha.png", "toIndexed32bitIntAct", VXImage::MODE_INDEXED_32BIT,
            [] { return createHuePalette(1024); } },
        { "palette.png", "toContinuousAct", VXImage::MODE_CONTINUOUS, nullptr },
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.action);
        load(c.file);
        const QByteArray before = pixelsOf(*image()->getQImage());
        const Palette<unsigned int> palette = image()->palette;
        const VXImage::ImageMode mode = image()->mode;
        trigger(QString::fromLatin1(c.action));
        ASSERT_NE(image(), nullptr);
        EXPECT_EQ(image()->mode, c.mode);
        EXPECT_EQ(image()->width, 5);
        EXPECT_EQ(image()->height, 3);
        if (c.palette) {
            EXPECT_EQ(image()->palette.colors, c.palette().colors);
        }
        // Whatever palette the conversion chose, the palette view must show the same colours.
        EXPECT_EQ(m_window->getPaletteView()->getPalette()->colors, image()->palette.colors);
        EXPECT_EQ(title(), QStringLiteral(" / %1* - Vexillora").arg(c.file));

        trigger("undoAct");
        EXPECT_EQ(image()->mode, mode);
        EXPECT_EQ(image()->palette.colors, palette.colors);
        EXPECT_EQ(pixelsOf(*image()->getQImage()), before);
        EXPECT_EQ(title(), QStringLiteral(" / %1 - Vexillora").arg(c.file));
    }
}

TEST_F(ImageCommandsTest, IntIndicesAreMaskedByTheMaximumPaletteSize)
{
    load("alpha.png");
    const QImage picture = image()->getQImage()->copy();
    trigger("toIndexed32bitIntAct");
    ASSERT_EQ(image()->mode, VXImage::MODE_INDEXED_32BIT);
    const auto* indices = static_cast<const unsigned int*>(image()->data);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(indices[y * 5 + x], picture.pixel(x, y) & 1023u) << x << "," << y;
}

TEST_F(ImageCommandsTest, FailedConversionWarnsAndKeepsTheImage)
{
    // A true-colour image has no indices to spread along a palette.
    load("alpha.png");
    const VXImage* before = image();
    // The slot is called by name through the meta-object, so it must be a slot or invokable;
    // invokeMethod returns false otherwise.
    ASSERT_TRUE(QMetaObject::invokeMethod(m_window.get(), "imageModeContinuous"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Could not convert | Unable to convert the image.");
    EXPECT_EQ(m_image->asked[0].icon, QMessageBox::Warning);
    // The same pointer and an undo size of 1 show that the failed conversion replaced nothing and
    // recorded no step.
    EXPECT_EQ(image(), before);
    EXPECT_EQ(m_window->getUndoSystem().size(), 1);
    EXPECT_EQ(title(), " / alpha.png - Vexillora");
}

TEST_F(ImageCommandsTest, UndoAfterAPaletteChangeBringsBackTheRecolouredImage)
{
    // Image steps share the image between neighbouring steps; a palette
    // change in between must not let the stale copy come back.
    load("gray.png");
    const Palette<unsigned int> hue = createHuePalette(256);
    m_window->setCurrentPalette(hue, 0, QString(), true, true, false);
    const QByteArray recoloured = pixelsOf(*image()->getQImage());
    trigger("mirrorVAct");
    trigger("undoAct");
    EXPECT_EQ(image()->palette.colors, hue.colors);
    EXPECT_EQ(pixelsOf(*image()->getQImage()), recoloured);
    // The second undo goes back past the palette change to the file's own gray palette and pixels.
    trigger("undoAct");
    EXPECT_EQ(image()->palette.colors, createGrayscalePalette().colors);
    EXPECT_EQ(pixelsOf(*image()->getQImage()), expectedPixels("gray.png"));
}

TEST_F(ImageCommandsTest, InterpolateColorsWarnsAndDropsTheFileName)
{
    load("values.npy");
    // The queued Ok answers the performance warning, which offers Ok and Cancel.
    m_image->buttons = { QMessageBox::Ok };
    trigger("interpolateColorsAct");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
        "Performance warning | Please note that interpolating indices slows \ndown image processing.\n"
        "Application of new palettes will be previewed \nwith a delay.");
    EXPECT_EQ(m_image->asked[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_TRUE(image()->interpolate);
    // Interpolating drops the file name from the title, leaving only the unsaved mark; undo brings
    // the name back.
    EXPECT_EQ(title(), " / * - Vexillora");
    trigger("undoAct");
    EXPECT_FALSE(image()->interpolate);
    EXPECT_EQ(title(), " / values.npy - Vexillora");

    // Cancel unchecks the action again and changes nothing.
    action(*m_window, "interpolateColorsAct")->setChecked(false);
    const VXImage* before = image();
    trigger("interpolateColorsAct");
    // The unchanged image pointer and undo position 1 show that this answer changed neither the
    // image nor the history.
    EXPECT_FALSE(action(*m_window, "interpolateColorsAct")->isChecked());
    EXPECT_EQ(image(), before);
    EXPECT_EQ(m_window->getUndoSystem().getPosition(), 1);
}

// The check mark of "Interpolate colors" shows the current image's own choice,
// whichever command brought the image.
TEST_F(ImageCommandsTest, InterpolateColorsShowsTheCurrentImage)
{
    load("values.npy");
    QAction* interpolate = action(*m_window, "interpolateColorsAct");
    m_image->buttons = { QMessageBox::Ok };
    trigger("interpolateColorsAct");
    ASSERT_TRUE(image()->interpolate);
    const struct {
        const char* command;
        bool interpolated;
    } steps[] = { { "undoAct", false }, { "redoAct", true },
        // A turn keeps the image's interpolation.
        { "mirrorHAct", true }, { "undoAct", true }, { "undoAct", false } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        trigger(step.command);
        EXPECT_EQ(image()->interpolate, step.interpolated);
        // Each step checks the image's own flag and the action's check mark together, so the mark
        // follows undo, redo and the mirror.
        EXPECT_EQ(interpolate->isChecked(), step.interpolated);
    }
    // Loading the same file again must clear the mark, even after an image that interpolated.
    ASSERT_NE(m_window->loadImage(fixture("values.npy")), nullptr);
    EXPECT_FALSE(interpolate->isChecked()) << "a newly read image interpolates nothing";
}

TEST_F(ImageCommandsTest, PrintImageFillsThePageWidth)
{
    // Left half red, right half blue, twice as wide as high.
    newWindow();
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    // The picture is twice as wide as high and has distinct halves, so filling the page width puts
    // a red and a blue strip across A4.
    m_window->setCurrentImage(new VXImage(new QImage(picture)), QString(), false, false);

    const QString pdf = output("print.pdf");
    // The handler receives the print dialog and sends its output into the PDF before accepting.
    // pdf is captured by reference, which holds because the handler runs inside trigger().
    m_image->onExec = [&pdf](QDialog* dialog) {
        EXPECT_TRUE(printIntoPdf(dialog, pdf));
        return int(QDialog::Accepted);
    };
    trigger("printImageAct");
    EXPECT_TRUE(messages().empty());
    expectRedBlueStripAcrossA4(pdf);
}

TEST_F(ImageCommandsTest, PrintedImageKeepsEveryPixel)
{
    newWindow();
    QImage picture(16, 16, QImage::Format_ARGB32);
    for (int i = 0; i < 256; ++i)
        picture.setPixel(i % 16, i / 16, scatteredColor(i));
    m_window->setCurrentImage(new VXImage(new QImage(picture)), QString(), false, false);
    const QString pdf = output("pixels.pdf");
    m_image->onExec = [&pdf](QDialog* dialog) {
        EXPECT_TRUE(printIntoPdf(dialog, pdf));
        return int(QDialog::Accepted);
    };
    trigger("printImageAct");
    const QImage printed = printedPicture(pdf);
    ASSERT_EQ(printed.size(), picture.size());
    for (int i = 0; i < 256; ++i) {
        const QRgb got = printed.pixel(i % 16, i / 16);
        EXPECT_NEAR(qRed(got), qRed(scatteredColor(i)), 1) << i;
        EXPECT_NEAR(qGreen(got), qGreen(scatteredColor(i)), 1) << i;
        EXPECT_NEAR(qBlue(got), qBlue(scatteredColor(i)), 1) << i;
    }
}

TEST_F(ImageCommandsTest, CancelledPrintDialogPrintsNothing)
{
    load("gray.png");
    // No onExec handler is set here. The single recorded exec and the empty output folder show
    // that the dialog came up and no file was written.
    trigger("printImageAct");
    ASSERT_EQ(m_image->asked.size(), 1u);
    EXPECT_EQ(m_image->asked[0].kind, "exec");
    EXPECT_EQ(QDir(m_out.path()).entryList(QDir::Files).size(), 0);
}

TEST_F(ImageCommandsTest, AboutBoxAndWebAddresses)
{
    newWindow();
    QString shownText;
    m_image->onExec = [&shownText](QDialog* dialog) {
        EXPECT_NE(qobject_cast<VexilloraAboutDialog*>(dialog), nullptr);
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        // The texts of all the about box's labels are joined so that the version, the Qt line and
        // the link can be searched together.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            shownText += label->text();
        return int(QDialog::Accepted);
    };
    trigger("aboutAct");
    ASSERT_EQ(m_image->asked.size(), 1u);
    EXPECT_EQ(m_image->asked[0].title, "About Vexillora");
    EXPECT_TRUE(shownText.contains("Vexillora v2.0.0")) << shownText.toStdString();
    EXPECT_TRUE(shownText.contains("Built using Qt."));

    // The browser is replaced by a recorder for the two web commands.
    vxtest::UrlRecorder recorder;
    // https URLs go to the recorder's open slot instead of a browser. The handler is unset before
    // the recorder leaves scope, so later code reaches no destroyed object.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    trigger("visitAct");
    trigger("openPDFdocsAct");
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(recorder.urls.size(), 2);
    // The entry's text, the address it opens and the about box's link name one site.
    EXPECT_EQ(recorder.urls[0], "https://vexillora.example.org/");
    EXPECT_TRUE(shownText.contains("<a href=\"https://vexillora.example.org/\">vexillora.example.org</a>"))
        << shownText.toStdString();
    EXPECT_EQ(recorder.urls[1], "https://vexillora.example.org/docs/vexillora.pdf");
    EXPECT_TRUE(messages().empty());
}

// Without a handler the offscreen platform has no browser to start, as a desktop without one.
TEST_F(ImageCommandsTest, WebAddressesWithoutABrowserSaySoInABox)
{
    const struct {
        const char* command;
        const char* text;
    } rows[] = {
        { "visitAct",
            "No web browser | No web browser could be started to show https://vexillora.example.org/." },
        { "openPDFdocsAct",
            "No web browser | No web browser could be started to show "
            "https://vexillora.example.org/docs/vexillora.pdf." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        // Each row gets a new window and expects exactly its own box.
        newWindow();
        trigger(row.command);
        EXPECT_EQ(messages(), std::vector<std::string> { row.text });
    }
}

} // namespace
} // namespace apptest
