// Every save dialog of the main window: a name typed without an extension
// takes the chosen file type's, a name with one keeps it; and the messages
// for a missing folder and for a picture too large for its file type.

#include "mainwindowfixture.h"

#include "dialogs/paletterenderdialog.h"
#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "testsupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace apptest
{
namespace
{

/// A 6 x 4 indexed 8-bit image over the 256 grays.
VXImage* grayImage()
{
    // Each row of 6 one-byte indices takes 8 bytes, padded to a multiple of four, so the buffer is
    // 8 x 4. The fill runs through the padding too, giving indices 0, 8, ..., 248.
    auto* bytes = static_cast<unsigned char*>(std::calloc(8 * 4, 1));
    for (int i = 0; i < 8 * 4; ++i)
        bytes[i] = static_cast<unsigned char>(i * 8);
    return new VXImage(6, 4, VXImage::MODE_INDEXED_8BIT, bytes, createGrayscalePalette());
}

/// A 6 x 4 continuous image over the 256 grays.
VXImage* continuousImage()
{
    // Continuous values run 0, 1000, ..., 23000, one float per pixel with no row padding.
    auto* values = static_cast<float*>(std::calloc(6 * 4, sizeof(float)));
    for (int i = 0; i < 6 * 4; ++i)
        values[i] = static_cast<float>(i) * 1000.0f;
    return new VXImage(6, 4, VXImage::MODE_CONTINUOUS, values, createGrayscalePalette());
}

QByteArray head(const QString& file, int bytes)
{
    // A file that cannot be opened gives an empty array. Rows whose magic is "" then still pass
    // whenever the file exists, since reading zero bytes also yields an empty array.
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.read(bytes) : QByteArray();
}

class SaveTypesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The temporary folder must exist, or every path built from it would point nowhere.
        ASSERT_TRUE(m_out.isValid());
        m_window = makeWindow();
        m_window->setCurrentImage(grayImage(), QString(), false, false);
        // The palette and selection {1, 2} give the palette, selection and text exports something
        // to write.
        m_window->setCurrentPalette(createGrayscalePalette(), 0, QString(), false, false, true);
        m_window->setSettings({ 1, 2 }, false, m_window->getMaximumPaletteSize(), true);
        // Every dialog a command runs (render, text, range) is accepted as offered.
        m_prompts->onExec = [](QDialog*) { return int(QDialog::Accepted); };
    }

    /// A save that fails: the command, the file answered, the type chosen ("" keeps the
    /// one offered) and the one box expected.
    struct FailedSave {
        // "saveFileButton" is not an action: it is reached through the text export dialog by
        // saveAndReport.
        const char* command; ///< an action's object name, or "saveFileButton": a dialog's "Save to file"
        QString file;
        const char* filter;
        std::string message;
    };

    /// Runs row's save and answers the boxes it showed.
    std::vector<std::string> saveAndReport(const FailedSave& row)
    {
        m_prompts->asked.clear();
        // The queued pair answers the next file dialog: the name typed and the type chosen, with
        // an empty type keeping the one offered.
        m_prompts->files.push_back({ row.file, QString::fromLatin1(row.filter) });
        const QString command = QString::fromLatin1(row.command);
        // Actions are triggered directly, and their message boxes are returned as "title | text"
        // strings.
        if (command != QLatin1String("saveFileButton")) {
            trigger(*m_window, command);
            return messages();
        }
        // The settings store of the text export dialog, which then is cancelled.
        m_prompts->onExec = [](QDialog* dialog) {
            auto* button = dialog->findChild<QPushButton*>(QStringLiteral("saveFileButton"));
            EXPECT_NE(button, nullptr);
            if (button != nullptr)
                button->click();
            return int(QDialog::Rejected);
        };
        trigger(*m_window, QStringLiteral("exportPaletteTextAct"));
        m_prompts->onExec = [](QDialog*) { return int(QDialog::Accepted); };
        return messages();
    }

    QTemporaryDir m_out;
    std::unique_ptr<VexilloraMainWindow> m_window;
};

TEST_F(SaveTypesTest, ANameWithoutExtensionTakesTheChosenTypes)
{
    struct Row {
        const char* command;
        const char* typed;
        const char* filter; // "" for a dialog with one type
        const char* written;
        QByteArray magic; // first bytes of the file written
    };
    const Row rows[] = {
        { "saveImageAsAct", "picture", "PNG files (*.png)", "picture.png", QByteArray("\x89PNG", 4) },
        { "saveImageAsAct", "bitmap", "BMP files (*.bmp)", "bitmap.bmp", "BM" },
        { "saveImageAsAct", "indexed", "GIF files (*.gif)", "indexed.gif", "GIF8" },
        { "saveImageAsAct", "photo.v2", "PNG files (*.png)", "photo.v2.png", QByteArray("\x89PNG", 4) },
        { "saveImageAsAct", "kept.bmp", "BMP files (*.bmp)", "kept.bmp", "BM" },
        { "saveImageAsAct", "upper.BMP", "BMP files (*.bmp)", "upper.BMP", "BM" },
        { "saveImageAsAct", "other.bmp", "PNG files (*.png)", "other.bmp.png", QByteArray("\x89PNG", 4) },
        { "exportPaletteImageAct", "cells", "BMP files (*.bmp)", "cells.bmp", "BM" },
        { "exportPaletteTextAct", "sheet", "CSS files (*.css)", "sheet.css", "" },
        { "exportPaletteTextAct", "sheet.v1", "CSS files (*.css)", "sheet.v1.css", "" },
        { "exportPaletteTextAct", "page.php", "HTML files (*.html *.php)", "page.php", "" },
        { "exportPaletteTextAct", "dotted.name", "All files (* *.*)", "dotted.name", "" },
        { "saveProjectAsAct", "work", "", "work.vxp", "" },
        { "saveProjectAsAct", "my.proj", "", "my.proj.vxp", "" },
        { "savePaletteAsAct", "grays", "GIMP palettes (*.gpl *.gimp)", "grays.gpl", "GIMP Palette" },
        { "savePaletteAsAct", "old.gimp", "GIMP palettes (*.gpl *.gimp)", "old.gimp", "GIMP Palette" },
        { "savePaletteAsAct", "any", "All palette files (*.gpl *.gimp *.aco *.map *.fractint *.pal)",
            "any.gpl", "GIMP Palette" },
        { "savePaletteAsAct", "photo", "Adobe palettes (*.aco)", "photo.aco", "" },
        { "savePaletteAsAct", "photo.v2", "Adobe palettes (*.aco)", "photo.v2.aco", "" },
        { "saveSelectionAct", "picked", "text files (*.txt)", "picked.txt", "" },
        { "saveSelectionAct", "picked.2", "text files (*.txt)", "picked.2.txt", "" },
        { "exportAnimationAct", "spin", "WMV movies (*.wmv)", "spin.wmv", QByteArray("\x30\x26\xb2\x75", 4) },
        { "exportAnimationAct", "film", "AVI movies (*.avi)", "film.avi", "RIFF" },
        { "exportAnimationAct", "loop", "GIF files (*.gif)", "loop.gif", "GIF89a" },
    };
    // Each row answers one dialog and checks the file written. For example, "other.bmp" under the
    // PNG type becomes other.bmp.png, because .bmp is not one of that type's patterns.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " " + row.typed);
        m_prompts->asked.clear();
        m_prompts->files.push_back(
            { m_out.filePath(QString::fromLatin1(row.typed)), QString::fromLatin1(row.filter) });
        trigger(*m_window, QString::fromLatin1(row.command));
        // messages().front() is read only when the expectation fails, that is, when the list is
        // not empty.
        EXPECT_TRUE(messages().empty()) << messages().front();
        const QString written = m_out.filePath(QString::fromLatin1(row.written));
        ASSERT_TRUE(QFileInfo::exists(written));
        // The first bytes identify the format actually written, not just the name.
        EXPECT_EQ(head(written, row.magic.size()), row.magic);
        // When the name was completed, no file may exist under the bare typed name.
        if (QString::fromLatin1(row.typed) != QString::fromLatin1(row.written)) {
            EXPECT_FALSE(QFileInfo::exists(m_out.filePath(QString::fromLatin1(row.typed))));
        }
    }
}

// A name's extension in capitals is the chosen type's all the same (and an image so saved
// opens as it was), and every save dialog starts on one of its own types: on a first start,
// after a save, and with a type kept from an image of another mode or an older version.
TEST_F(SaveTypesTest, AnUpperCaseExtensionIsTheChosenType)
{
    const QString allPalettes
        = QStringLiteral("All palette files (*.gpl *.gimp *.aco *.map *.fractint *.pal)");
    const QString png = QStringLiteral("PNG files (*.png)");
    const QString avi = QStringLiteral("AVI movies (*.avi)");
    const QString gif = QStringLiteral("GIF files (*.gif)");
    struct Row {
        const char* command;
        const char* typed;
        QString filter; // the type chosen
        QString started; // the type the dialog starts on: its own or the one kept; "" none given
        QByteArray magic; // first bytes of the file written
        bool continuous = false; // the image is a continuous one, else 8-bit indexed
        const char* keptType = nullptr; // a type stored under key before the dialog
        const char* key = nullptr;
    };
    // Each save keeps its type for the next dialog of its kind.
    const Row rows[] = {
        { "saveImageAsAct", "X.GIF", gif, png, "GIF8" },
        { "saveImageAsAct", "X.PNG", png, png, QByteArray("\x89PNG", 4), false, "PNG (*.png)",
            "default_image_save_type" },
        { "saveImageAsAct", "X.JPG", QStringLiteral("JPG files (*.jpg)"), png, QByteArray("\xff\xd8\xff", 3),
            false, "NPY files (*.npy)", "default_image_save_type" },
        { "saveImageAsAct", "V.NPY", QStringLiteral("NPY files (*.npy)"), png, QByteArray("\x93NUMPY", 6),
            true, "GIF files (*.gif)", "default_image_save_type" },
        { "saveImageAsAct", "V.NPZ", QStringLiteral("NPZ files (*.npz)"), QStringLiteral("NPY files (*.npy)"),
            "PK", true },
        { "exportPaletteImageAct", "P.BMP", QStringLiteral("BMP files (*.bmp)"), png, "BM" },
        { "exportAnimationAct", "anim.GIF", gif, avi, "GIF89a" },
        { "exportAnimationAct", "anim.AVI", avi, gif, "RIFF", false, "GIF files (*.gif)",
            "default_animation_export_type" },
        { "exportAnimationAct", "anim.WMV", QStringLiteral("WMV movies (*.wmv)"), avi,
            QByteArray("\x30\x26\xb2\x75", 4) },
        { "savePaletteAsAct", "P.GPL", allPalettes, QStringLiteral("GIMP palettes (*.gpl *.gimp)"),
            "GIMP Palette" },
        { "savePaletteAsAct", "P.PAL", allPalettes, allPalettes, "RIFF" },
        { "savePaletteAsAct", "P.ACO", allPalettes, allPalettes, QByteArray("\x00\x01\x01\x00", 4) },
        // The first preset names its language.
        { "exportPaletteTextAct", "P.CSS", QStringLiteral("CSS files (*.css)"),
            QStringLiteral("HTML files (*.html *.php)"), "" },
        { "saveSelectionAct", "S.TXT", QStringLiteral("text files (*.txt)"),
            QStringLiteral("text files (*.txt)"), "" },
        { "saveProjectAsAct", "W.VXP", QString(), QString(), "" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.command) + " " + row.typed);
        // The NPY and NPZ rows need a continuous image; the other rows use the 8-bit image.
        if (row.continuous)
            m_window->setCurrentImage(continuousImage(), QString(), false, false);
        else
            m_window->setCurrentImage(grayImage(), QString(), false, false);
        // The kept type is stored before the dialog opens. A kept type that the dialog does not
        // offer, such as "PNG (*.png)" or NPY for an 8-bit image, must not be used: the dialog
        // starts on "PNG files (*.png)".
        if (row.key != nullptr)
            QSettings().setValue(QString::fromLatin1(row.key), QString::fromLatin1(row.keptType));
        m_prompts->asked.clear();
        m_prompts->files.push_back({ m_out.filePath(QString::fromLatin1(row.typed)), row.filter });
        trigger(*m_window, QString::fromLatin1(row.command));
        EXPECT_TRUE(messages().empty()) << messages().front();
        // Other prompts may come before the save dialog, such as the replace question or render
        // dialogs, so the save dialog is searched for by kind.
        const auto save = std::find_if(m_prompts->asked.begin(), m_prompts->asked.end(),
            [](const AskedPrompt& prompt) { return prompt.kind == QLatin1String("save"); });
        ASSERT_NE(save, m_prompts->asked.end());
        // Rows without a kept key show the carry-over. After V.NPY the next continuous save starts
        // on NPY, and after anim.GIF the next animation save starts on GIF.
        EXPECT_EQ(m_prompts->offeredFilters.back(), row.started) << "of " << save->text.toStdString();
        // No type given: the dialog starts on the first, its only one here.
        if (row.started.isEmpty()) {
            EXPECT_EQ(save->text.split(QStringLiteral(";;")).size(), 1);
        }
        // The name as typed, not completed with the type's extension in small letters.
        const QString written = m_out.filePath(QString::fromLatin1(row.typed));
        // A case-insensitive listing must hold only the name as typed, so no lower-case completed
        // copy such as X.GIF.gif was also written.
        EXPECT_EQ(QDir(m_out.path())
                      .entryList(QDir::Files)
                      .filter(QString::fromLatin1(row.typed), Qt::CaseInsensitive),
            QStringList { QString::fromLatin1(row.typed) });
        EXPECT_EQ(head(written, row.magic.size()), row.magic);
        // An image saved under a capital extension must open again in the same mode, so NPY stays
        // continuous and the others stay 8-bit indexed.
        if (QByteArray(row.command) == "saveImageAsAct") {
            const VXImage::ImageMode mode = m_window->getCurrentImage()->mode;
            m_prompts->files.push_back({ written, QString() });
            trigger(*m_window, QStringLiteral("openImageAct"));
            EXPECT_TRUE(messages().empty()) << messages().back();
            EXPECT_EQ(m_window->getCurrentImage()->mode, mode);
        }
        // Removing the file keeps a later row's listing from matching it.
        QFile::remove(written);
    }
}

// The property panel names the files the title names: after each save, and
// after the undo and redo that bring back an image of another file.
TEST_F(SaveTypesTest, ThePanelShowsTheFilesTheTitleShows)
{
    // The title's stars are removed because a modified mark says nothing about which files are
    // named.
    const auto expectFiles = [this](const QString& image, const QString& palette) {
        EXPECT_EQ(panelRow(*m_window, QStringLiteral("Image"), QStringLiteral("File")), image);
        EXPECT_EQ(panelRow(*m_window, QStringLiteral("Palette"), QStringLiteral("File")),
            QFileInfo(palette).fileName());
        QString title = m_window->windowTitle();
        title.remove(QLatin1Char('*'));
        EXPECT_EQ(title,
            QFileInfo(palette).fileName() + QStringLiteral(" / ") + QFileInfo(image).fileName()
                + QStringLiteral(" - Vexillora"));
    };
    const auto save = [this](const char* command, const QString& file, const QString& type) {
        m_prompts->files.push_back({ file, type });
        trigger(*m_window, QString::fromLatin1(command));
        EXPECT_TRUE(messages().empty()) << messages().front();
    };
    expectFiles(QString(), QString());
    const QString picture = m_out.filePath(QStringLiteral("picture.png"));
    save("saveImageAsAct", picture, QStringLiteral("PNG files (*.png)"));
    expectFiles(picture, QString());
    // The mirror is an undo step made while picture.png was the image's file.
    trigger(*m_window, QStringLiteral("mirrorHAct"));
    const QString bitmap = m_out.filePath(QStringLiteral("bitmap.bmp"));
    save("saveImageAsAct", bitmap, QStringLiteral("BMP files (*.bmp)"));
    expectFiles(bitmap, QString());

    const QString grays = m_out.filePath(QStringLiteral("grays.gpl"));
    save("savePaletteAsAct", grays, QStringLiteral("GIMP palettes (*.gpl *.gimp)"));
    expectFiles(bitmap, grays);
    // A project is saved beside the files it names, which stay the current ones.
    save("saveProjectAsAct", m_out.filePath(QStringLiteral("work.vxp")), QString());
    expectFiles(bitmap, grays);

    // The mirror was made while the image was picture.png.
    trigger(*m_window, QStringLiteral("undoAct"));
    expectFiles(picture, grays);
    trigger(*m_window, QStringLiteral("redoAct"));
    // After the redo the panel and title still name picture.png, as they did after the undo.
    expectFiles(picture, grays);
}

// The file dialog only asked about the name as typed: a completed name that
// exists is replaced only after Yes.
TEST_F(SaveTypesTest, ACompletedNameAsksBeforeReplacingAFile)
{
    const QString existing = m_out.filePath(QStringLiteral("picture.png"));
    // No comes first, so the second round also checks that Yes replaces a file the first round
    // left in place.
    for (const QMessageBox::StandardButton answer : { QMessageBox::No, QMessageBox::Yes }) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "yes" : "no");
        QFile old(existing);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        m_prompts->asked.clear();
        m_prompts->buttons.push_back(answer);
        // The typed name has no extension; completion turns it into picture.png, which already
        // exists.
        m_prompts->files.push_back(
            { m_out.filePath(QStringLiteral("picture")), QStringLiteral("PNG files (*.png)") });
        trigger(*m_window, QStringLiteral("saveImageAsAct"));
        // Two prompts: the file dialog and the replace question that follows it.
        ASSERT_EQ(m_prompts->asked.size(), 2u);
        EXPECT_EQ(m_prompts->asked[1].icon, QMessageBox::Warning);
        EXPECT_EQ(m_prompts->asked[1].title, QStringLiteral("Save image as"));
        EXPECT_EQ(m_prompts->asked[1].text,
            QStringLiteral("picture.png already exists.\nDo you want to replace it?"));
        EXPECT_EQ(m_prompts->asked[1].buttons, QMessageBox::Yes | QMessageBox::No);
        // No leaves the three bytes "old"; Yes writes a PNG over them.
        EXPECT_EQ(
            head(existing, 4), answer == QMessageBox::Yes ? QByteArray("\x89PNG", 4) : QByteArray("old"));
    }
}

TEST_F(SaveTypesTest, TheFilterRuleAddsOnlyAMissingExtension)
{
    struct Row {
        const char* name;
        const char* fileName;
        const char* filter;
        const char* expected;
    };
    // The extension is compared without case against every pattern of the type. Only a missing one
    // is added, and then always the first pattern's, so a.jpg.v2 becomes a.jpg.v2.jpeg. A trailing
    // dot is not doubled, a pattern of * or no filter leaves the name alone, and an existing
    // folder is returned unchanged.
    const Row rows[] = {
        { "first pattern", "/d/a", "HTML files (*.html *.php)", "/d/a.html" },
        { "another type's extension", "/d/a.txt", "HTML files (*.html *.php)", "/d/a.txt.html" },
        { "first extension kept", "/d/a.html", "HTML files (*.html *.php)", "/d/a.html" },
        { "second extension kept", "/d/a.php", "HTML files (*.html *.php)", "/d/a.php" },
        { "case ignored", "/d/a.JPG", "JPEG (*.jpeg *.jpg)", "/d/a.JPG" },
        { "extension inside the name", "/d/a.jpg.v2", "JPEG (*.jpeg *.jpg)", "/d/a.jpg.v2.jpeg" },
        { "dotted name", "/d/my.proj", "Vexillora project files (*.vxp)", "/d/my.proj.vxp" },
        { "trailing dot", "/d/a.", "PNG files (*.png)", "/d/a.png" },
        { "all files", "/d/a", "All files (* *.*)", "/d/a" },
        { "no filter", "/d/a", "", "/d/a" },
        { "dotted folder", "/d.x/a", "PNG files (*.png)", "/d.x/a.png" },
        { "existing folder", "/tmp", "PNG files (*.png)", "/tmp" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VexilloraPrompts::withFilterExtension(
                      QString::fromLatin1(row.fileName), QString::fromLatin1(row.filter)),
            QString::fromLatin1(row.expected));
    }
}

TEST_F(SaveTypesTest, MissingFoldersAndTooLargePicturesAreNamed)
{
    // The folder is never created; the last check confirms that no save made it.
    const QString missing = m_out.filePath(QStringLiteral("missing"));
    const std::string folderLine = ("The folder " + missing + " does not exist.").toStdString();
    const std::string app = QGuiApplication::applicationDisplayName().toStdString();
    // Each expected string is the box's title, " | ", and its text. The rows whose title is the
    // application name are commands that report through their own boxes.
    const FailedSave rows[] = {
        { "saveImageAsAct", missing + "/a.png", "",
            "Could not save | Unable to save " + (missing + "/a.png").toStdString() + ".\n" + folderLine },
        { "exportPaletteImageAct", missing + "/a.png", "",
            "Could not save | Unable to save palette under\n" + (missing + "/a.png").toStdString() + ".\n"
                + folderLine },
        { "exportPaletteTextAct", missing + "/a.css", "CSS files (*.css)",
            "Could not save | Unable to save palette under\n" + (missing + "/a.css").toStdString() + ".\n"
                + folderLine },
        { "saveProjectAsAct", missing + "/a.vxp", "",
            app + " | Cannot save " + (missing + "/a.vxp").toStdString() + ".\n" + folderLine },
        { "savePaletteAsAct", missing + "/a.gpl", "",
            "Could not save | Unable to save palette " + (missing + "/a.gpl").toStdString() + ".\n"
                + folderLine },
        { "saveSelectionAct", missing + "/a.txt", "",
            app + " | Could not open file '" + (missing + "/a.txt").toStdString() + "'.\n" + folderLine },
        { "saveFileButton", missing + "/a.txt", "",
            app + " | Cannot save " + (missing + "/a.txt").toStdString() + ".\n" + folderLine },
    };
    for (const FailedSave& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(saveAndReport(row), std::vector<std::string> { row.message });
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A path under a regular file is refused even to the super-user: each box names the system's
// reason, and the next dialog does not start in the folder that failed.
TEST_F(SaveTypesTest, FailedSavesNameTheSystemsReason)
{
    // A path under a regular file fails with "Not a directory" for any user, unlike a read-only
    // folder.
    const QString plain = m_out.filePath(QStringLiteral("plain"));
    vxtest::writeFile(plain, "plain");
    const std::string app = QGuiApplication::applicationDisplayName().toStdString();
    const auto under = [&plain](const char* name) { return (plain + "/" + name).toStdString(); };
    const FailedSave rows[] = {
        { "saveImageAsAct", plain + "/a.png", "PNG files (*.png)",
            "Could not save | Unable to save " + under("a.png") + ".\nNot a directory" },
        { "saveImageAsAct", plain + "/a.gif", "GIF files (*.gif)",
            "Could not save | Unable to save " + under("a.gif") + ".\nNot a directory" },
        { "exportPaletteImageAct", plain + "/a.png", "",
            "Could not save | Unable to save palette under\n" + under("a.png")
                + ".\nCould not open file.\nNot a directory" },
        { "exportPaletteTextAct", plain + "/a.css", "CSS files (*.css)",
            "Could not save | Unable to save palette under\n" + under("a.css")
                + ".\nCould not open file.\nNot a directory" },
        { "saveProjectAsAct", plain + "/a.vxp", "",
            app + " | Cannot save " + under("a.vxp") + ".\nNot a directory" },
        { "savePaletteAsAct", plain + "/a.gpl", "",
            app + " | The destination file\n'" + under("a.gpl") + "'\ncould not be built.\nNot a directory" },
        { "savePaletteAsAct", plain + "/a.aco", "Adobe palettes (*.aco)",
            app + " | The destination file\n'" + under("a.aco") + "'\ncould not be built.\nNot a directory" },
        { "saveSelectionAct", plain + "/a.txt", "",
            app + " | Could not open file '" + under("a.txt") + "'.\nNot a directory" },
        { "saveFileButton", plain + "/a.txt", "",
            app + " | Cannot save " + under("a.txt") + ".\nNot a directory" },
    };
    for (const FailedSave& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(saveAndReport(row), std::vector<std::string> { row.message });
        // A second save answered with an empty name is cancelled. It only shows the dialog, whose
        // starting folder must no longer be the one that failed.
        EXPECT_TRUE(saveAndReport({ row.command, QString(), "", {} }).empty());
        ASSERT_FALSE(m_prompts->asked.empty());
        EXPECT_EQ(m_prompts->asked.back().kind, QStringLiteral("save"));
        EXPECT_NE(m_prompts->asked.back().dir, plain);
    }
    // No failed save touched the regular file itself.
    EXPECT_EQ(vxtest::readFile(plain), "plain");
}

TEST_F(SaveTypesTest, PicturesTooLargeForTheirTypeAreNamed)
{
    struct Row {
        const char* file;
        int entries;
        const char* layout; // settings of the palette picture
        const char* message; // "" when the file is written
    };
    // Cells times columns gives the width, and entries divided by columns times the cell height of
    // 1 gives the height. 16 x 16 = 256 fits ICO, 17 x 16 = 272 does not, and 66 x 1000 = 66000 is
    // above JPG's 65500.
    const Row rows[] = {
        { "cells.ico", 256, "cell_width:16\ncolumns:16\n", "" },
        { "cells.ico", 256, "cell_width:17\ncolumns:16\n",
            "A picture of 272 x 16 pixels is too large for ICO files, which hold at most 256 pixels a "
            "side." },
        { "row.jpg", 1000, "cell_width:66\ncolumns:1000\n",
            "A picture of 66000 x 1 pixels is too large for JPG files, which hold at most 65500 pixels a "
            "side." },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.layout);
        // With no image, only the palette picture is exported.
        m_window->setCurrentImage(nullptr, QString(), false, true);
        m_window->setCurrentPalette(createHuePalette(row.entries), 0, QString(), false, false, true);
        // The render dialog takes the row's layout before it is accepted, so the picture size is
        // known before saving.
        m_prompts->onExec = [&row](QDialog* dialog) {
            auto* render = qobject_cast<PaletteRenderDialog*>(dialog);
            EXPECT_NE(render, nullptr);
            EXPECT_TRUE(render->applySettingsString(
                QStringLiteral("palette_render 2.0.0\ncell_height:1\n") + QString::fromLatin1(row.layout)));
            return int(QDialog::Accepted);
        };
        const QString file = m_out.filePath(QString::fromLatin1(row.file));
        const QString suffix = QFileInfo(file).suffix();
        QFile::remove(file);
        m_prompts->asked.clear();
        // The type is built from the suffix, for example "ICO files (*.ico)" for cells.ico.
        m_prompts->files.push_back({ file, QStringLiteral("%1 files (*.%2)").arg(suffix.toUpper(), suffix) });
        trigger(*m_window, QStringLiteral("exportPaletteImageAct"));
        // An empty message marks the row that must be written without any box.
        if (*row.message == 0) {
            EXPECT_TRUE(messages().empty()) << messages().front();
            EXPECT_TRUE(QFileInfo::exists(file));
            continue;
        }
        EXPECT_EQ(messages(),
            std::vector<std::string> {
                ("Could not save | Unable to save palette under\n" + file + ".\n").toStdString()
                + row.message });
        // A picture that is too large is refused before anything is written.
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

} // namespace
} // namespace apptest
