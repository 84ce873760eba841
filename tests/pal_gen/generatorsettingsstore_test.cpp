// Every generator's settings text survives the settings store: applied to one
// dialog, stored as its last settings when accepted, and restored by the next
// dialog of its kind.

#include "generatordialogtest.h"
#include "model/fixedpalettes.h"
#include "pal_gen/colorinterpolationdialog.h"
#include "pal_gen/cospalettedialog.h"
#include "pal_gen/patterndialog.h"
#include "pal_gen/persianrasterdialog.h"

#include <functional>

using palgentest::GeneratorDialogTest;

namespace
{

using GeneratorSettingsStoreTest = GeneratorDialogTest;

TEST_F(GeneratorSettingsStoreTest, LastSettingsComeBack)
{
    // The pattern and Persian raster dialogs need a source palette; one of 12 hue-rotated colours
    // serves both.
    const Palette<unsigned int> palette = createHueRotPalette(12);
    struct Row {
        const char* name;
        // Each call builds a new dialog on the fixture's m_db, so a later dialog reads what an
        // earlier one stored there.
        std::function<std::unique_ptr<PaletteDialog>()> make;
        QString text;
    };
    // Every text is compared by string equality with getSettingsString, so it is written exactly
    // as the dialog prints it. Its values are chosen away from the presets so that a restore can
    // be told apart from them.
    const Row rows[] = {
        { "cosine", [this] { return std::make_unique<CosPaletteDialog>(nullptr, &m_db, 1024); },
            "a_r:0.1\nb_r:0.2\nc_r:0.3\nd_r:0.4\na_g:-0.5\nb_g:-0.6\nc_g:-0.7\nd_g:-0.8\na_b:1\nb_b:1.5\nc_b:"
            "2\n"
            "d_b:-2\nsize:700\nkeep_aspect:1\n" },
        { "interpolation",
            [this] { return std::make_unique<ColorInterpolationDialog>(nullptr, &m_db, 1024); },
            "index:0\ncolor:4278190335\ncolorSpace:4\nfunction:1\ntickend\nindex:90\ncolor:4294934528\n"
            "colorSpace:9\nfunction:0\ntickend\nindex:256\ncolor:4278255360\ncolorSpace:0\nfunction:"
            "0\ntickend\n"
            "size:512\n" },
        { "pattern",
            [this, &palette] {
                return std::make_unique<PatternDialog>(
                    nullptr, &m_db, palette, RGBAColor<unsigned int>(0, 0, 0, 65535), false, 1024);
            },
            "pattern:4\nwidth:7\nbgcolor:#102030\nbgsize:3\nmirror:1\n" },
        { "persian raster",
            [this, &palette] { return std::make_unique<PersianRasterDialog>(nullptr, &m_db, palette, 1024); },
            "offset:-9\nfinheight:33\nbetweeninc:12\ninnerinc:-4\nsize:1000\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            std::unique_ptr<PaletteDialog> first = row.make();
            ASSERT_TRUE(applyText(*first, row.text));
            // The text is applied, then settingsChanged is called and the last settings are
            // stored.
            first->settingsChanged();
            first->storeLastSettings();
        }
        std::unique_ptr<PaletteDialog> second = row.make();
        EXPECT_EQ(second->getSettingsString(), row.text);
        // After the restore the store shows entry 0, not any of the presets.
        EXPECT_EQ(storeCombo(*second)->currentIndex(), 0);
    }
}

} // namespace
