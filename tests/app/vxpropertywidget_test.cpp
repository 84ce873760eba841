// The read-only facts of the property panel.
#include "app/vxpropertywidget.h"

#include "model/fixedpalettes.h"
#include "model/vximage.h"
#include "qtpropertybrowser/qtproperty.h"
#include "qtpropertybrowser/qttreepropertybrowser.h"

#include <gtest/gtest.h>

#include <QMap>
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
    m_panel.updateValues(createGrayscalePalette(), nullptr, QStringLiteral("ignored.png"));
    const auto shown = values(m_panel);
    EXPECT_EQ(shown.value("Palette/Size"), QStringLiteral("256"));
    EXPECT_EQ(shown.value("Palette/Name"), QString());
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
    palette.setAttribute(ATTRIBUTE_FILE, "hues");
    VXImage image(7, 5, VXImage::MODE_CONTINUOUS, nullptr, palette);
    struct Row {
        bool interpolate;
        const char* mode;
    };
    for (const Row& row : { Row { false, "continuous" }, Row { true, "continuous (interpolated)" } }) {
        image.setInterpolate(row.interpolate);
        m_panel.updateValues(palette, &image, QStringLiteral("/d/pic.npy"));
        const auto shown = values(m_panel);
        EXPECT_EQ(shown.value("Image/Mode"), QString::fromLatin1(row.mode));
        EXPECT_EQ(shown.value("Image/Width"), QStringLiteral("7"));
        EXPECT_EQ(shown.value("Image/Height"), QStringLiteral("5"));
        EXPECT_EQ(shown.value("Image/File"), QStringLiteral("/d/pic.npy"));
        EXPECT_EQ(shown.value("Palette/Name"), QStringLiteral("Hues"));
        EXPECT_EQ(shown.value("Palette/Comment"), QStringLiteral("twelve"));
        EXPECT_EQ(shown.value("Palette/File"), QStringLiteral("hues"));
        EXPECT_EQ(shown.value("Palette/Size"), QStringLiteral("12"));
    }
}

} // namespace
