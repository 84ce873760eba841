// The two colour buttons: SelectColorButton with its live colour dialog and
// ColorPushButton with its colour square icon.

#include "fakeprompts.h"
#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/colorwidgets/selectcolorbutton.h"

#include <QColorDialog>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QWidget>

using namespace widgetstest;

namespace
{

// First argument of each recorded emission, in emission order.
std::vector<QColor> colorsOf(const QSignalSpy& spy)
{
    std::vector<QColor> out;
    for (const auto& arguments : spy)
        out.push_back(arguments.at(0).value<QColor>());
    return out;
}

TEST(SelectColorButton, SetColorPaintsAndReports)
{
    SelectColorButton button;
    EXPECT_FALSE(button.color().isValid());
    QSignalSpy spy(&button, &SelectColorButton::colorChanged);
    button.setColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(button.styleSheet(), "background-color: #123456");
    EXPECT_EQ(colorsOf(spy), std::vector<QColor> { QColor(0x12, 0x34, 0x56) });
    // Calling colorChanged2 directly restyles the button too, and the spy counts it as a second
    // colorChanged.
    button.colorChanged2(QColor(Qt::red));
    EXPECT_EQ(button.styleSheet(), "background-color: #ff0000");
    EXPECT_EQ(spy.size(), 2);
}

// For each dialog result, execAnswer receives the dialog, opened at the current colour, and moves
// it twice; each move is reported at once, and a last colorChanged carries the final colour: the
// last move when accepted, the start colour when rejected.
TEST(SelectColorButton, DialogReportsEveryColourAndEndsWithTheResult)
{
    const QColor start(0x10, 0x20, 0x30);
    const QColor first(0xaa, 0x00, 0x00);
    const QColor second(0x00, 0xbb, 0x00);
    struct Case {
        const char* name;
        int result;
        QColor final;
    };
    const Case cases[]
        = { { "accepted", QDialog::Accepted, second }, { "rejected", QDialog::Rejected, start } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        // Owned by owner, which deletes it at the end of each iteration; the dialog is expected to
        // have owner, not the button, as parent.
        auto* button = new SelectColorButton(&owner);
        button->setColor(start);
        FakePrompts prompts;
        button->setPrompts(&prompts);
        QColor initial;
        prompts.execAnswer = [&](QDialog* dialog) {
            auto* colorDialog = qobject_cast<QColorDialog*>(dialog);
            EXPECT_NE(colorDialog, nullptr);
            initial = colorDialog->currentColor();
            colorDialog->setCurrentColor(first);
            colorDialog->setCurrentColor(second);
            return c.result;
        };
        // The spy is attached after setColor(start), so the start colour only appears in the list
        // as the rejected result.
        QSignalSpy spy(button, &SelectColorButton::colorChanged);
        button->click();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].parent, &owner);
        EXPECT_EQ(initial, start);
        EXPECT_EQ(colorsOf(spy), (std::vector<QColor> { first, second, c.final }));
        EXPECT_EQ(button->color(), c.final);
        EXPECT_EQ(button->styleSheet(), "background-color: " + c.final.name());
    }
}

// The icon passed in is kept as it is until setColor; after that a 16 by 16 pixmap of the icon
// shows the colour from (1,1) to (15,15), with row 0 and column 0 fully transparent.
TEST(ColorPushButton, IconIsASquareOfTheColourAfterSetColor)
{
    QPixmap placeholder(32, 32);
    placeholder.fill(Qt::white);
    const QIcon icon(placeholder);
    ColorPushButton button(icon, QColor(Qt::blue), 32);
    EXPECT_TRUE(button.text().isEmpty());
    EXPECT_EQ(button.icon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(button.color(), QColor(Qt::blue));

    const QColor color(0x12, 0x80, 0xfe);
    button.setColor(color);
    EXPECT_EQ(button.color(), color);
    const QImage image = button.icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(16, 16));
    struct Pixel {
        const char* name;
        int x;
        int y;
        QRgb expected;
    };
    const Pixel pixels[] = {
        { "top left corner is outside the square", 0, 0, 0u },
        { "top row", 8, 0, 0u },
        { "left column", 0, 8, 0u },
        { "square's corner", 1, 1, color.rgba() },
        { "middle", 8, 8, color.rgba() },
        { "bottom right", 15, 15, color.rgba() },
    };
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(image.pixel(p.x, p.y), p.expected);
    }
}

} // namespace
