// The read-only facts of the property panel.
#include "app/vxpropertywidget.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "qtpropertybrowser/qtproperty.h"
#include "qtpropertybrowser/qttreepropertybrowser.h"
#include "shownlabeltext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMap>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace
{

// "Palette/Name" style paths to the shown value texts.
QMap<QString, QString> values(const VXPropertyWidget& panel)
{
    QMap<QString, QString> out;
    for (const QtProperty* top : panel.getBrowser()->properties()) {
        for (const QtProperty* row : top->subProperties())
            out[top->propertyName() + '/' + row->propertyName()] = panel.getBrowser()->valueText(row);
    }
    return out;
}

class PropertyPanelTest : public ::testing::Test
{
protected:
    PropertyPanelTest()
        : m_panel(nullptr, 241)
    {
    }
    ~PropertyPanelTest() override { delete m_panel.getBrowser(); }
    VXPropertyWidget m_panel;
};

TEST_F(PropertyPanelTest, NoImageShowsNotApplicable)
{
    m_panel.updateValues(createGrayscalePalette(), QString(), nullptr, QStringLiteral("ignored.png"));
    const auto shown = values(m_panel);
    EXPECT_EQ(shown.value("Palette/Size"), QStringLiteral("256"));
    EXPECT_EQ(shown.value("Palette/Name"), QString());
    EXPECT_EQ(shown.value("Palette/File"), QString());
    EXPECT_EQ(shown.value("Image/Mode"), QStringLiteral("N/A"));
    EXPECT_EQ(shown.value("Image/File"), QString());
    EXPECT_EQ(shown.value("Image/Height"), QString());
    EXPECT_EQ(shown.value("Image/Width"), QString());
    EXPECT_EQ(m_panel.getBrowser()->width(), 241);
}

TEST_F(PropertyPanelTest, ImageAndPaletteFacts)
{
    Palette<unsigned int> palette = createHuePalette(12);
    palette.setAttribute(ATTRIBUTE_NAME, "Hues");
    palette.setAttribute(ATTRIBUTE_COMMENT, "twelve");
    palette.setAttribute(ATTRIBUTE_FILE, "read-elsewhere"); // where the colours came from, not shown
    VXImage image(7, 5, VXImage::MODE_CONTINUOUS, nullptr, palette);
    struct Row {
        bool interpolate;
        const char* mode;
    };
    for (const Row& row : { Row { false, "continuous" }, Row { true, "continuous (interpolated)" } }) {
        image.setInterpolate(row.interpolate);
        m_panel.updateValues(palette, QStringLiteral("/p/hues.gpl"), &image, QStringLiteral("/d/pic.npy"));
        const auto shown = values(m_panel);
        EXPECT_EQ(shown.value("Image/Mode"), QString::fromLatin1(row.mode));
        EXPECT_EQ(shown.value("Image/Width"), QStringLiteral("7"));
        EXPECT_EQ(shown.value("Image/Height"), QStringLiteral("5"));
        EXPECT_EQ(shown.value("Image/File"), QStringLiteral("/d/pic.npy"));
        EXPECT_EQ(shown.value("Palette/Name"), QStringLiteral("Hues"));
        EXPECT_EQ(shown.value("Palette/Comment"), QStringLiteral("twelve"));
        EXPECT_EQ(shown.value("Palette/File"), QStringLiteral("hues.gpl"));
        EXPECT_EQ(shown.value("Palette/Size"), QStringLiteral("12"));
    }
}

// The panel laid out as the window lays it out: in a column exactly as wide as
// the browser and its margins.
class PropertyPanelShownTest : public PropertyPanelTest
{
protected:
    void SetUp() override
    {
        // The font of the desktop the panel was measured on; the test platform's own is larger.
        m_column.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        auto* column = new QVBoxLayout(&m_column);
        column->addWidget(m_panel.getBrowser());
        const QMargins margins = column->contentsMargins();
        m_column.setMaximumWidth(241 + margins.left() + margins.right());
        m_column.show();
        QApplication::processEvents();
    }
    // The base deletes the browser; the column must not.
    ~PropertyPanelShownTest() override { m_panel.getBrowser()->setParent(nullptr); }

    const QTreeWidget* tree() const { return m_panel.getBrowser()->treeWidget(); }

    // The row showing the value, or null.
    const QTreeWidgetItem* rowShowing(const QString& value) const
    {
        const QList<QTreeWidgetItem*> found
            = tree()->findItems(value, Qt::MatchExactly | Qt::MatchRecursive, 1);
        return found.size() == 1 ? found.first() : nullptr;
    }

    // The tool tip the value's cell shows when the pointer rests on it; "" when none.
    QString toolTipOf(const QString& value) const
    {
        QToolTip::hideText();
        const QTreeWidgetItem* row = rowShowing(value);
        if (row == nullptr)
            return QStringLiteral("<no such row>");
        const QHeaderView* header = tree()->header();
        const QPoint at(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
            tree()->visualItemRect(row).center().y());
        QWidget* viewport = tree()->viewport();
        QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return tip;
    }

    QWidget m_column; ///< lends its layout to the browser, which stays the panel's
};

TEST_F(PropertyPanelShownTest, KeepsItsWidthWithItsRightBorderInside)
{
    const QtTreePropertyBrowser* browser = m_panel.getBrowser();
    EXPECT_EQ(browser->width(), 241);
    EXPECT_LE(browser->geometry().right(), m_column.contentsRect().right());
    EXPECT_EQ(tree()->geometry(), browser->rect());
    // Every row shows whole in height: no scrolling.
    EXPECT_FALSE(tree()->verticalScrollBar()->isVisible());
}

TEST_F(PropertyPanelShownTest, LongValuesAreElidedWithTheWholeTextAsToolTip)
{
    const QString fits = QStringLiteral("fractint/4zebbowx");
    // Markup in a value is shown as its letters, not drawn.
    const QString tooLong
        = QStringLiteral("a <b>comment</b>  far too long for the narrow panel beside the palette");
    Palette<unsigned int> palette = createHuePalette(3);
    palette.setAttribute(ATTRIBUTE_NAME, fits.toStdString());
    palette.setAttribute(ATTRIBUTE_COMMENT, tooLong.toStdString());
    m_panel.updateValues(palette, QString(), nullptr, QString());
    QApplication::processEvents();

    // The short value has room for every letter and needs no tool tip.
    const QTreeWidgetItem* name = rowShowing(fits);
    ASSERT_NE(name, nullptr);
    EXPECT_LE(tree()->fontMetrics().horizontalAdvance(fits), tree()->header()->sectionSize(1) - 8);
    EXPECT_EQ(toolTipOf(fits), QString());
    // The long one is painted elided and its tool tip holds it whole.
    EXPECT_EQ(tree()->textElideMode(), Qt::ElideRight);
    EXPECT_EQ(vxtest::shownLabelText(toolTipOf(tooLong)), tooLong);
}

} // namespace
