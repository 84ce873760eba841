// A palette whose picture would be too large for the palette view, opened after one that
// fits: the view shows the reason instead of the first palette, and a click selects nothing.
// The view's byte bound is lowered 1024 times (512 KiB for 512 MiB), so 600 and 700 entries
// stand for palettes of 600,000 and 700,000.

#include "mainwindowfixture.h"

#include "formats/palettefile.h"
#include "utils/qt/colorwidgets/paletteview.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

using apptest::MainWindowTest;

const QString kGimp = QStringLiteral("GIMP palettes (*.gimp *.gpl)");

// Entry i is (i % 256, i / 256, 7).
QString writeGimpPalette(const QTemporaryDir& dir, int entries)
{
    const QString path = dir.filePath(QStringLiteral("p%1.gpl").arg(entries));
    QByteArray text = "GIMP Palette\nName: many\n#\n";
    for (int i = 0; i < entries; ++i)
        text += QByteArray::number(i % 256) + ' ' + QByteArray::number(i / 256) + " 7\n";
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

// Centre of entry i in the main window's layout (16 columns of 12-pixel cells, 2 apart, padding 1).
QPoint cellCentre(int i)
{
    return QPoint(1 + (i % 16) * 14 + 6, 1 + (i / 16) * 14 + 6);
}

class LargePaletteTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_window = makeWindow();
        m_view = m_window->getPaletteView();
        m_view->setMaximumImageBytes(512 * 1024);
    }

    void open(const QString& file)
    {
        m_prompts->files.push_back({ file, kGimp });
        trigger(*m_window, QStringLiteral("openPaletteAct"));
        ASSERT_TRUE(messages().empty());
    }

    // Whether the view's picture shows every entry of the file in its cell.
    bool showsColorsOf(const QString& file)
    {
        const std::vector<RGBAColor<unsigned int>> colors
            = importPalette(file.toStdString(), PaletteFormat::Gimp).colors;
        const QImage* image = m_view->getImage();
        for (std::size_t i = 0; i < colors.size(); ++i) {
            const QPoint centre = cellCentre(static_cast<int>(i));
            const RGBAColor<unsigned int>& c = colors[i];
            if (!image->valid(centre)
                || image->pixel(centre) != qRgb(int(c.r >> 8), int(c.g >> 8), int(c.b >> 8)))
                return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<VexilloraMainWindow> m_window;
    PaletteView* m_view = nullptr;
};

TEST_F(LargePaletteTest, APaletteTooLargeToDrawReplacesThePictureOfTheOneBefore)
{
    const QString fitting = writeGimpPalette(m_dir, 600);
    const QString tooLarge = writeGimpPalette(m_dir, 700);

    open(fitting);
    EXPECT_TRUE(m_view->isLayoutShown());
    EXPECT_TRUE(showsColorsOf(fitting));

    open(tooLarge);
    EXPECT_EQ(
        m_view->getPalette()->colors, importPalette(tooLarge.toStdString(), PaletteFormat::Gimp).colors);
    EXPECT_EQ(panelRow(*m_window, QStringLiteral("Palette"), QStringLiteral("Size")), QStringLiteral("700"));
    EXPECT_FALSE(m_view->isLayoutShown());
    EXPECT_TRUE(m_view->getImage()->isNull());
    EXPECT_EQ(m_view->text(), "The palette has 700 colors: its picture would be too large to show.");
    // The view is as high as the reason's lines: the first palette's grid height does not stay,
    // with the reason lost in its middle.
    QLabel reason(m_view->text());
    reason.setWordWrap(true);
    reason.setFont(m_view->font());
    EXPECT_EQ(m_view->height(), reason.heightForWidth(m_view->width()));

    // Where the first palette's entry 5 was drawn, a click selects nothing.
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, cellCentre(5));
    EXPECT_TRUE(m_view->getSelection()->empty());

    // Undo brings the first palette back (the click left no selection step), and its picture.
    trigger(*m_window, QStringLiteral("undoAct"));
    EXPECT_EQ(m_view->getPalette()->colors.size(), 600u);
    EXPECT_TRUE(m_view->isLayoutShown());
    EXPECT_TRUE(m_view->text().isEmpty());
    EXPECT_TRUE(showsColorsOf(fitting));
    QTest::mouseClick(m_view, Qt::LeftButton, Qt::NoModifier, cellCentre(5));
    EXPECT_EQ(m_view->getSelectionVector(), std::vector<int>({ 5 }));
}

// The palette's open is an undo step of the palette alone: with no image, no image is marked
// modified after it, its undo or its redo.
TEST_F(LargePaletteTest, UndoAndRedoOfAnOpenWithoutAnImageMarkNoImage)
{
    const QString tooLarge = writeGimpPalette(m_dir, 700);
    const QString before = m_window->windowTitle();
    open(tooLarge);
    const QString opened = m_window->windowTitle();
    EXPECT_EQ(opened, QStringLiteral("p700.gpl /  - Vexillora"));
    trigger(*m_window, QStringLiteral("undoAct"));
    EXPECT_EQ(m_window->windowTitle(), before);
    trigger(*m_window, QStringLiteral("redoAct"));
    EXPECT_EQ(m_window->windowTitle(), opened);
}

} // namespace
