// The generator dialogs: their names and presets, the shared image controls,
// settings round trips and refusals, and how view and spin boxes mirror each
// other. No GL needed: the views are never painted here.
#include "app/vexilloraapp.h"
#include "img_gen/apollonian/apolloniandialog.h"
#include "img_gen/fractalwidget.h"
#include "img_gen/gradient/gradientdialog.h"
#include "img_gen/ifs/ifsdialog.h"
#include "img_gen/julia/juliadialog.h"
#include "img_gen/mandelbrot/mandelbrotdialog.h"
#include "img_gen/moiree/moireedialog.h"
#include "img_gen/noise/noisedialog.h"
#include "img_gen/patternwidget.h"
#include "img_gen/plasma/plasmadialog.h"
#include "model/fixedpalettes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using DialogFactory = std::function<std::unique_ptr<GenImageDialog>()>;

// Returns a fresh maker rather than a dialog, so every loop pass and every table row builds its
// own independent dialog. Each dialog gets no parent, the grayscale palette and a null third
// argument.
template <typename Dialog> DialogFactory factory()
{
    return [] { return std::make_unique<Dialog>(nullptr, createGrayscalePalette(), nullptr); };
}

// presets is how many predefined presets the store offers after its first entry.
// EveryOfferedPresetExistsAndApplies opens resource files preset_<id>1 to preset_<id><presets>, so
// id must match those file names letter for letter, including the capitals of "Moiree" and
// "Gradient".
struct Generator {
    const char* title;
    const char* id;
    int presets;
    DialogFactory make;
    QString sampleSettings; ///< generator lines with values away from the initial ones
};

std::vector<Generator> generators()
{
    // The julia lines are the fractal lines plus c_r and c_i, and the pattern lines are a separate
    // set. Apollonian, Plasma and IFS reuse the julia lines, and Moiree reuses the fractal lines.
    // The round trip then needs each value to survive its box unchanged, which holds for 0.12345
    // within five decimals.
    const QString fractal = QStringLiteral("iterations:333\nnorm:77\nxoff:-0.12345\nyoff:0.5\nzoom:12.5\n");
    const QString julia = fractal + QStringLiteral("c_r:-0.775\nc_i:0.1875\n");
    const QString pattern = QStringLiteral("method:1\nxoff:2.5\nyoff:-3.25\nzoff:1.5\nxadd:4.2\nyadd:0.7\n");
    // The order is relied on: PredefinedPresetsApply picks all[0] as Julia, all[4] as Mandelbrot
    // and all[7] as Noise.
    return {
        { "Julia fractals", "julia", 12, factory<JuliaDialog>(), julia },
        { "Apollonian fractals", "apollonian", 11, factory<ApollonianDialog>(), julia },
        { "Plasma fractals", "plasma", 11, factory<PlasmaDialog>(), julia },
        { "IFS fractals", "ifs", 11, factory<IFSDialog>(), julia },
        { "Mandelbrot fractals", "mandelbrot", 7, factory<MandelbrotDialog>(), fractal },
        { "Moiree fractals", "Moiree", 7, factory<MoireeDialog>(), fractal },
        { "Gradient images", "Gradient", 7, factory<GradientDialog>(), pattern },
        { "Noise images", "noise", 7, factory<NoiseDialog>(), pattern },
    };
}

class GenImageDialogTest : public ::testing::Test
{
protected:
    // The resources are loaded once for the suite; the preset files read through
    // ":res/presets/..." come from them.
    static void SetUpTestSuite() { initVexilloraResources(); }
    // Empties the default QSettings store before each test, so no test starts with values another
    // one saved.
    void SetUp() override { QSettings().clear(); }

    /// The settings store's combo box.
    static QComboBox* storeBox(QDialog& dialog)
    {
        // Takes the first combo box inside the first DialogSettingsIO child. A dialog without one
        // would dereference null here.
        return dialog.findChild<DialogSettingsIO*>()->findChild<QComboBox*>();
    }
    /// The combo box whose first entry is first.
    static QComboBox* comboStarting(QDialog& dialog, const char* first)
    {
        // Combo boxes are told apart by their first item text: "Indexed" finds the image mode box,
        // and "Worley noise 2D" or "Radial" finds a method box. Returns null when no box matches.
        for (QComboBox* box : dialog.findChildren<QComboBox*>())
            if (box->itemText(0) == QLatin1String(first))
                return box;
        return nullptr;
    }
    /// The spin boxes of the group box titled title, in order.
    static QList<QDoubleSpinBox*> groupSpins(QDialog& dialog, const char* title)
    {
        // The title must match exactly, so the Noise dialog's "Offset" and the Gradient dialog's
        // "offset" need different arguments. Only direct children are taken, in child order, so
        // index 2 is the third spin box of that group.
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
            if (box->title() == QLatin1String(title))
                return box->findChildren<QDoubleSpinBox*>(QString(), Qt::FindDirectChildrenOnly);
        return {};
    }
    static QString header(const GenImageDialog& dialog)
    {
        // applySettingsString input starts with this ID-and-version line. getSettingsString output
        // has no such line, which is why the round trip compares sample lines without it.
        return dialog.getSettingsID() + QStringLiteral(" 2.0.0\n");
    }
    static QComboBox* modeBox(QDialog& dialog) { return comboStarting(dialog, "Indexed"); }
    // Assumes the stretch box is the first QCheckBox found in the dialog.
    static QCheckBox* stretchBox(QDialog& dialog) { return dialog.findChild<QCheckBox*>(); }
    static QStringList settingsLines(const GenImageDialog& dialog)
    {
        // SkipEmptyParts drops the empty piece after the final newline, so every entry is one
        // key:value line.
        return dialog.getSettingsString().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(GenImageDialogTest, TitlesIdsPresetsAndInitialImageControls)
{
    for (const Generator& g : generators()) {
        SCOPED_TRACE(g.id);
        auto dialog = g.make();
        EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(g.title));
        EXPECT_EQ(dialog->getSettingsID(), QString::fromLatin1(g.id));
        // The store's combo: the current state plus the predefined presets.
        EXPECT_EQ(storeBox(*dialog)->count(), 1 + g.presets);
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
        const QStringList lines = settingsLines(*dialog);
        // Guarded before mid(), because the four image lines always end the settings text after
        // the generator lines.
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(
            lines.mid(lines.size() - 4), QStringList({ "xsize:512", "ysize:512", "mode:2", "stretch:0" }));
        EXPECT_EQ(dialog->getImageMode(), VXImage::MODE_INDEXED_8BIT);
        // Stretch starts disabled because the initial mode is indexed;
        // StretchIsForContinuousImagesOnly shows it is enabled only in continuous mode.
        EXPECT_FALSE(stretchBox(*dialog)->isEnabled());
    }
}

TEST_F(GenImageDialogTest, StretchIsForContinuousImagesOnly)
{
    JuliaDialog dialog(nullptr, createGrayscalePalette(), nullptr);
    QComboBox* mode = modeBox(dialog);
    QCheckBox* stretch = stretchBox(dialog);
    // Combo index 1 gives continuous and index 2 gives RGB. Leaving continuous disables stretch
    // but keeps it checked, and the checked state is still written as stretch:1.
    mode->setCurrentIndex(1);
    EXPECT_EQ(dialog.getImageMode(), VXImage::MODE_CONTINUOUS);
    EXPECT_TRUE(stretch->isEnabled());
    stretch->setChecked(true);
    mode->setCurrentIndex(2);
    EXPECT_EQ(dialog.getImageMode(), VXImage::MODE_RGB);
    EXPECT_FALSE(stretch->isEnabled());
    EXPECT_TRUE(stretch->isChecked());
    EXPECT_TRUE(settingsLines(dialog).contains(QStringLiteral("stretch:1")));
}

TEST_F(GenImageDialogTest, SettingsRoundTripForEveryGenerator)
{
    // mode:4 is accepted and read back as MODE_CONTINUOUS, as checked below. Width 640 and height
    // 480 lie inside the size limits, so all four lines come back unchanged.
    const QString image = QStringLiteral("xsize:640\nysize:480\nmode:4\nstretch:1\n");
    for (const Generator& g : generators()) {
        SCOPED_TRACE(g.id);
        auto first = g.make();
        // The output must equal the input minus its header, character for character, so the sample
        // values must already sit in range and within each box's decimals.
        ASSERT_TRUE(first->applySettingsString(header(*first) + g.sampleSettings + image));
        EXPECT_EQ(first->getSettingsString(), g.sampleSettings + image);
        auto second = g.make();
        // A second dialog fed the first one's output must produce the same text, so
        // getSettingsString and applySettingsString stay inverse to each other.
        ASSERT_TRUE(second->applySettingsString(header(*second) + first->getSettingsString()));
        EXPECT_EQ(second->getSettingsString(), first->getSettingsString());
        EXPECT_EQ(second->getImageMode(), VXImage::MODE_CONTINUOUS);
    }
}

TEST_F(GenImageDialogTest, ImageKeysClampRefuseOrLeaveTheMode)
{
    struct Row {
        const char* name;
        const char* settings;
        bool taken;
        const char* expected; ///< the image lines afterwards
    };
    const Row rows[] = {
        { "width clamped", "xsize:20000\nysize:3\n", true, "xsize:10000\nysize:8\nmode:2\nstretch:0\n" },
        { "mode 3 leaves the combo", "mode:3\nstretch:1\n", true,
            "xsize:512\nysize:512\nmode:2\nstretch:1\n" },
        { "mode 1 is RGB", "mode:1\n", true, "xsize:512\nysize:512\nmode:1\nstretch:0\n" },
        { "non-numeric width refuses all", "ysize:100\nxsize:wide\n", false,
            "xsize:512\nysize:512\nmode:2\nstretch:0\n" },
        { "non-numeric generator key refuses the image keys too", "xsize:100\nzoom:near\n", false,
            "xsize:512\nysize:512\nmode:2\nstretch:0\n" },
        // Integers of any digits: clamped by the boxes, an unknown mode, a stretch that is not 0.
        { "integers of any digits",
            "xsize:99999999999999999999\nysize:-99999999999\nmode:4294967297\nstretch:"
            "-99999999999999999999\n",
            true, "xsize:10000\nysize:8\nmode:2\nstretch:1\n" },
        { "generator decimals of any exponent",
            "zoom:1e400\nxoff:-inf\nyoff:1e-400\nc_r:-1e99999999999999999999\nc_i:+Infinity\n", true,
            "xoff:-4\nyoff:0\nzoom:100000\nc_r:-2\nc_i:2\nxsize:512\nysize:512\nmode:2\nstretch:0\n" },
        { "generator NaN refuses", "xsize:100\nzoom:nan\n", false,
            "xsize:512\nysize:512\nmode:2\nstretch:0\n" },
        { "integer generator key with an exponent refuses", "iterations:1e2\n", false,
            "xsize:512\nysize:512\nmode:2\nstretch:0\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        JuliaDialog dialog(nullptr, createGrayscalePalette(), nullptr);
        const QString before = dialog.getSettingsString();
        EXPECT_EQ(dialog.applySettingsString(header(dialog) + QString::fromLatin1(row.settings)), row.taken);
        // endsWith is used because the expected text may hold only the image lines, not the
        // generator lines before them.
        EXPECT_TRUE(dialog.getSettingsString().endsWith(QString::fromLatin1(row.expected)));
        if (!row.taken) {
            EXPECT_EQ(dialog.getSettingsString(), before);
        }
    }
}

TEST_F(GenImageDialogTest, GeneratorValuesAreClampedAndRounded)
{
    JuliaDialog dialog(nullptr, createGrayscalePalette(), nullptr);
    // Each value is outside its box or has too many decimals. iterations 1 rises to 8 and norm
    // 99999 falls to 65536. yoff is rounded to five decimals, giving 0.12346. c_i -1 becomes 0, so
    // its lowest value is 0, while c_r's lowest is -2.
    ASSERT_TRUE(dialog.applySettingsString(header(dialog)
        + QStringLiteral("iterations:1\nnorm:99999\nxoff:-9\nyoff:0.123456789\nzoom:1e9\nc_r:3\nc_i:-1\n")));
    EXPECT_EQ(dialog.getSettingsString(),
        QStringLiteral("iterations:8\nnorm:65536\nxoff:-4\nyoff:0.12346\nzoom:100000\nc_r:2\nc_i:0\n"
                       "xsize:512\nysize:512\nmode:2\nstretch:0\n"));
    // The view receives the clamped and rounded values, not the raw ones from the text.
    auto* view = dialog.findChild<FractalWidget*>();
    ASSERT_NE(view, nullptr);
    EXPECT_DOUBLE_EQ(view->yOffset(), 0.12346);
    EXPECT_DOUBLE_EQ(view->zoom(), 100000);
    EXPECT_EQ(view->iterations(), 8);
    EXPECT_DOUBLE_EQ(view->cReal(), 2);
}

TEST_F(GenImageDialogTest, PredefinedPresetsApply)
{
    struct Row {
        Generator generator;
        int preset;
        QStringList lines; ///< lines the settings text must then hold
    };
    const std::vector<Generator> all = generators();
    // Preset n sits at store index n because index 0 holds the current state. Julia preset 12 also
    // changes the image size to 1024 x 1024.
    const Row rows[] = {
        { all[0], 1, { "iterations:5000", "zoom:0.9", "c_r:-0.225", "c_i:0.68125", "xsize:512" } },
        { all[0], 6, { "xoff:-0.11568", "zoom:1102.22", "c_i:0.76875" } },
        { all[0], 12, { "c_r:-1.275", "xsize:1024", "ysize:1024" } },
        { all[4], 3, { "iterations:5000", "norm:1000", "xoff:-0.37216", "yoff:-0.842", "zoom:6000" } },
        { all[4], 6, { "norm:5000", "zoom:30000" } },
        { all[7], 1, { "method:5", "xoff:8.33074", "zoff:-5.8", "yadd:1.8318" } },
        { all[7], 7, { "method:3", "xoff:24.8477", "xadd:6.06815", "yadd:4.77878" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.generator.id) + " " + std::to_string(row.preset));
        auto dialog = row.generator.make();
        // Selecting the combo entry applies the preset at once; nothing else is called before the
        // settings are read.
        storeBox(*dialog)->setCurrentIndex(row.preset);
        const QStringList lines = settingsLines(*dialog);
        for (const QString& line : row.lines)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    }
}

TEST_F(GenImageDialogTest, EveryOfferedPresetExistsAndApplies)
{
    for (const Generator& g : generators()) {
        for (int preset = 1; preset <= g.presets; ++preset) {
            SCOPED_TRACE(std::string(g.id) + " " + std::to_string(preset));
            QFile file(
                QStringLiteral(":res/presets/preset_%1%2.txt").arg(QString::fromLatin1(g.id)).arg(preset));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            auto dialog = g.make();
            EXPECT_TRUE(dialog->applySettingsString(QString::fromUtf8(file.readAll())));
        }
    }
}

TEST_F(GenImageDialogTest, PatternMethodsAndTheZOffset)
{
    NoiseDialog noise(nullptr, createGrayscalePalette(), nullptr);
    auto* noiseView = noise.findChild<PatternWidget*>();
    QComboBox* methods = comboStarting(noise, "Worley noise 2D");
    ASSERT_NE(methods, nullptr);
    // Six noise methods. The z offset is enabled only for the odd ones, which
    // genimagereference_test names as the 3D variants: cellular3D, classicnoise3D and noise3D.
    ASSERT_EQ(methods->count(), 6);
    auto* zOffset = groupSpins(noise, "Offset").at(2);
    for (int method = 0; method < 6; ++method) {
        SCOPED_TRACE(method);
        methods->setCurrentIndex(method);
        EXPECT_EQ(noiseView->method(), method);
        EXPECT_EQ(zOffset->isEnabled(), method % 2 == 1);
    }
    // An out-of-range method is accepted and the combo falls back to index 0. The header is
    // written out because the Noise ID is "noise".
    ASSERT_TRUE(noise.applySettingsString(QStringLiteral("noise 2.0.0\nmethod:17\n")));
    EXPECT_EQ(methods->currentIndex(), 0);

    GradientDialog gradient(nullptr, createGrayscalePalette(), nullptr);
    QComboBox* gradients = comboStarting(gradient, "Radial");
    ASSERT_NE(gradients, nullptr);
    auto* gradientZ = groupSpins(gradient, "offset").at(2);
    // Only gradient method 1, the linear one in genimagereference_test, enables the z offset.
    const bool enabled[] = { false, true, false };
    for (int method = 0; method < 3; ++method) {
        gradients->setCurrentIndex(method);
        EXPECT_EQ(gradientZ->isEnabled(), enabled[method]) << method;
    }
    QStringList titles;
    for (QGroupBox* box : gradient.findChildren<QGroupBox*>())
        titles << box->title();
    EXPECT_TRUE(titles.contains(QStringLiteral("offset")));
    // The gradient group titles are matched with their exact case and colon, as groupSpins needs.
    EXPECT_TRUE(titles.contains(QStringLiteral("steps:")));
}

TEST_F(GenImageDialogTest, ZoomKeysRoundThroughTheSpinBox)
{
    JuliaDialog dialog(nullptr, createGrayscalePalette(), nullptr);
    auto* view = dialog.findChild<FractalWidget*>();
    ASSERT_TRUE(dialog.applySettingsString(header(dialog) + QStringLiteral("zoom:1\n")));
    // Each Plus press multiplies the zoom by 1.2 and rounds it to two decimals through the spin
    // box: 1.728 becomes 1.73, 2.076 becomes 2.08 and 2.496 becomes 2.5. The rounded value feeds
    // the next step.
    const double expected[] = { 1.2, 1.44, 1.73, 2.08, 2.5 };
    for (double zoom : expected) {
        QTest::keyClick(view, Qt::Key_Plus);
        EXPECT_DOUBLE_EQ(view->zoom(), zoom);
    }
    ASSERT_TRUE(dialog.applySettingsString(header(dialog) + QStringLiteral("zoom:100000\n")));
    QTest::keyClick(view, Qt::Key_Plus);
    // At the largest zoom, 100000, Plus leaves it unchanged, and at the smallest, 0.1, Minus does
    // the same.
    EXPECT_DOUBLE_EQ(view->zoom(), 100000);
    ASSERT_TRUE(dialog.applySettingsString(header(dialog) + QStringLiteral("zoom:0.1\n")));
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(view->zoom(), 0.1);
}

TEST_F(GenImageDialogTest, NoiseKeysKeepOffsetsWithinTen)
{
    NoiseDialog dialog(nullptr, createGrayscalePalette(), nullptr);
    // Noise preset 7 places the x offset at 24.8477, beyond ten.
    storeBox(dialog)->setCurrentIndex(7);
    auto* view = dialog.findChild<PatternWidget*>();
    EXPECT_DOUBLE_EQ(view->xOffset(), 24.8477);
    QTest::keyClick(view, Qt::Key_Left);
    // One Left press brings the offset straight to 10 rather than a step below 24.8477, and the
    // saved text follows the view.
    EXPECT_DOUBLE_EQ(view->xOffset(), 10);
    EXPECT_TRUE(settingsLines(dialog).contains(QStringLiteral("xoff:10")));
}

} // namespace
