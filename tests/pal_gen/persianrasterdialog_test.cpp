// The Persian raster dialog: its controls, presets, settings text and what it
// emits.

#include "generatordialogtest.h"
#include "pal_gen/persianraster.h"
#include "pal_gen/persianrasterdialog.h"

#include <QSlider>

using palgentest::GeneratorDialogTest;

namespace
{

// Tests a dialog that builds a palette from a fixed 40-entry source through generatePersianRaster.
// Entry i of the source has red i << 8, green (255 - i) << 8, blue i << 9 and alpha 65535; for i =
// 3 that is 0x0300, 0xfc00, 0x0600. Each test builds a dialog over source() with a size maximum,
// records what it emits through the fixture's record(), and drives it by preset, settings text or
// slider. It then compares the settings string with the expected text, and the emitted colours
// with a direct generatePersianRaster call on a fresh source().
Palette<unsigned int> source()
{
    Palette<unsigned int> palette;
    for (unsigned int i = 0; i < 40; ++i)
        palette.addColor(i << 8, (255 - i) << 8, i << 9, 65535);
    return palette;
}

class PersianRasterDialogTest : public GeneratorDialogTest
{
protected:
    // Each call builds a new dialog over a new copy of source(). The maximum becomes the top of
    // the size slider, as Frame shows with 2048.
    std::unique_ptr<PersianRasterDialog> makeDialog(int maximum = 1024)
    {
        return std::make_unique<PersianRasterDialog>(nullptr, &m_db, source(), maximum);
    }
};

TEST_F(PersianRasterDialogTest, Frame)
{
    auto dialog = makeDialog(2048);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Persian raster"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog->maximumWidth(), 320);
    EXPECT_TRUE(dialog->adaptsImage());
    // No stored settings: the first preset was applied at construction.
    EXPECT_EQ(storeEntries(*dialog).size(), 10);
    // Ten store entries end with "Predefined #9", the ninth of the presets that PresetsApply steps
    // through.
    EXPECT_EQ(storeEntries(*dialog).last(), QStringLiteral("Predefined #9"));
    struct Range {
        int min, max, tick;
    };
    // Expected minimum, maximum and tick interval of the five sliders, in the order findChildren
    // returns them. Only the last one, the size slider, takes its maximum from the constructor;
    // slider 3 is the inner increment, which the last test moves.
    const Range ranges[]
        = { { -255, 255, 32 }, { 1, 255, 16 }, { -255, 255, 32 }, { -255, 255, 32 }, { 1, 2048, 128 } };
    const QList<QSlider*> sliders = dialog->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sliders[i]->minimum(), ranges[i].min);
        EXPECT_EQ(sliders[i]->maximum(), ranges[i].max);
        EXPECT_EQ(sliders[i]->tickInterval(), ranges[i].tick);
    }
    // The five keys always come in this order, each ending with a newline. These are the first
    // preset's values with offset 0 and size 256.
    EXPECT_EQ(dialog->getSettingsString(),
        QStringLiteral("offset:0\nfinheight:16\nbetweeninc:4\ninnerinc:4\nsize:256\n"));
}

TEST_F(PersianRasterDialogTest, PresetsApply)
{
    struct Preset {
        int finHeight, between, inner;
    };
    // Fin height, between and inner increments of presets 1 to 9; preset n is presets[n - 1].
    const Preset presets[] = { { 16, 4, 4 }, { 32, 4, 14 }, { 12, 4, 14 }, { 9, -5, 14 }, { 14, 3, 5 },
        { 6, 3, 1 }, { 16, 1, -2 }, { 16, 1, 4 }, { 22, -5, -14 } };
    auto dialog = makeDialog();
    record(*dialog);
    // Offset 7 and size 100 are set first, so the loop shows that a preset resets the offset to 0
    // but leaves the size at 100.
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("offset:7\nsize:100\n")));
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(n);
        const Preset& p = presets[n - 1];
        // Cleared for each preset, so each choice must emit exactly one palette of its own.
        m_emitted.clear();
        choosePreset(*dialog, n);
        EXPECT_EQ(dialog->getSettingsString(),
            QStringLiteral("offset:0\nfinheight:%1\nbetweeninc:%2\ninnerinc:%3\nsize:100\n")
                .arg(p.finHeight)
                .arg(p.between)
                .arg(p.inner));
        ASSERT_EQ(m_emitted.size(), 1u);
        EXPECT_EQ(m_emitted[0].colors,
            generatePersianRaster(source(), 0, p.finHeight, p.between, p.inner, 100).colors);
    }
}

TEST_F(PersianRasterDialogTest, SettingsRoundTripClampAndRefuse)
{
    auto dialog = makeDialog(512);
    // Every key is given, in the order getSettingsString writes them, so the text must read back
    // unchanged.
    const QString text = QStringLiteral("offset:-3\nfinheight:5\nbetweeninc:-7\ninnerinc:11\nsize:300\n");
    ASSERT_TRUE(applyText(*dialog, text));
    EXPECT_EQ(dialog->getSettingsString(), text);
    auto other = makeDialog(512);
    // Only the second dialog is recorded, so the single emission counted comes from applying the
    // text to it.
    record(*other);
    ASSERT_TRUE(applyText(*other, dialog->getSettingsString()));
    EXPECT_EQ(other->getSettingsString(), text);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0].colors, generatePersianRaster(source(), -3, 5, -7, 11, 300).colors);

    // Out-of-range values are clamped: offset 999 becomes 255, fin height 0 becomes 1, and size
    // 100000 becomes 512, the maximum passed to makeDialog. Keys left out keep -7 and 11.
    ASSERT_TRUE(applyText(*dialog, QStringLiteral("offset:999\nfinheight:0\nsize:100000\n")));
    EXPECT_EQ(dialog->getSettingsString(),
        QStringLiteral("offset:255\nfinheight:1\nbetweeninc:-7\ninnerinc:11\nsize:512\n"));
    // One bad value refuses the whole text: offset 1 comes before the bad key, yet it is not
    // applied either.
    EXPECT_FALSE(applyText(*dialog, QStringLiteral("offset:1\ninnerinc:x\n")));
    EXPECT_EQ(dialog->getSettingsString(),
        QStringLiteral("offset:255\nfinheight:1\nbetweeninc:-7\ninnerinc:11\nsize:512\n"));
}

TEST_F(PersianRasterDialogTest, EachChangeEmitsOnceAndEmptySourcesGiveNothing)
{
    auto dialog = makeDialog();
    record(*dialog);
    // Setting inner to 9 leaves the other values at the first preset's 0, 16, 4 and size 256.
    dialog->findChildren<QSlider*>()[3]->setValue(9);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(m_emitted[0].colors, generatePersianRaster(source(), 0, 16, 4, 9, 256).colors);

    // An empty source still emits one palette on an unforced update, and that palette has no
    // colours.
    PersianRasterDialog empty(nullptr, &m_db, Palette<unsigned int>(), 1024);
    record(empty);
    empty.updatePalette(false);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_TRUE(m_emitted[0].colors.empty());
}

} // namespace
