// The collection browser: the subsets it offers and lists, the palette it
// proposes for each row, and its behaviour on an empty subset.

#include "app/loadpalettedb.h"
#include "app/vexilloraapp.h"
#include "dialogs/palettedbdialog.h"
#include "model/palettedb.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Builds a named palette with one fully opaque colour per packed RGB value, in the given order; an
// empty list gives a palette with no colours.
Palette<unsigned int> named(const std::string& name, std::vector<unsigned int> rgbs)
{
    Palette<unsigned int> palette;
    for (unsigned int rgb : rgbs)
        palette.addColor(RGBAColor<unsigned int>(static_cast<int>(rgb), 65535));
    palette.setAttribute(ATTRIBUTE_NAME, name);
    return palette;
}

std::string nameOf(const Palette<unsigned int>& palette)
{
    return palette.getAttribute(ATTRIBUTE_NAME);
}

// The shipped collection is static and loaded once for the whole suite, while the five-palette
// collection is rebuilt before each test.
class PaletteDBDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Resources are initialised before the shipped collection is loaded into s_shipped.
        initVexilloraResources();
        loadPaletteDB(&s_shipped);
    }

    void SetUp() override
    {
        // The fixture includes "gimpish/d" to show that prefix matching is by plain string start,
        // and "empty/e" to cover a palette without colours.
        m_small.push_back(named("fractint/a", { 0xFF0000, 0x00FF00 }));
        m_small.push_back(named("gimp/b", { 0x0000FF }));
        m_small.push_back(named("fractint/c", { 0x111111, 0x222222, 0x333333 }));
        m_small.push_back(named("gimpish/d", { 0x444444 }));
        m_small.push_back(named("empty/e", {}));
    }

    /// Every palette the dialog emits from now on.
    void record(PaletteDBDialog& dialog)
    {
        // Uses the signal declared on PaletteDialog; Qt drops the connection when the dialog is
        // destroyed, so the captured this does not outlive its use.
        QObject::connect(&dialog, &PaletteDialog::paletteChanged,
            [this](const Palette<unsigned int>& palette) { m_emitted.push_back(palette); });
    }

    // Reads column 0 of each row; this expects an item to exist in every row.
    static std::vector<std::string> namesInTable(const QTableWidget& table)
    {
        std::vector<std::string> names;
        for (int row = 0; row < table.rowCount(); ++row)
            names.push_back(table.item(row, 0)->text().toStdString());
        return names;
    }

    static PaletteDB s_shipped;
    PaletteDB m_small;
    std::vector<Palette<unsigned int>> m_emitted;
};

PaletteDB PaletteDBDialogTest::s_shipped;

// Checks the fixed frame: title, no context-help button, 528x400 size, and a settings ID with an
// empty settings string. applySettings accepts arbitrary pairs and returns true.
TEST_F(PaletteDBDialogTest, Frame)
{
    PaletteDBDialog dialog(nullptr, &m_small);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Browse the DB"));
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog.size(), QSize(528, 400));
    EXPECT_TRUE(dialog.adaptsImage());
    EXPECT_EQ(dialog.getSettingsID(), QStringLiteral("palette_db"));
    EXPECT_EQ(dialog.getSettingsString(), QString());
    std::vector<std::pair<QString, QString>> anything = { { QStringLiteral("x"), QStringLiteral("y") } };
    EXPECT_TRUE(dialog.applySettings(anything));
    auto* table = dialog.findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Name"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Palette"));
    EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
}

// The subsets are the collections of the loaded file, in file order.
TEST_F(PaletteDBDialogTest, SubsetsOfTheShippedCollection)
{
    // Combo index 0 is "all" and lists the whole collection, so the loop starts at 1.
    PaletteDBDialog dialog(nullptr, &s_shipped);
    auto* combo = dialog.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    EXPECT_EQ(items,
        QStringList({ "all", "fractint", "gimp", "matplotlib", "colorbrewer", "hardware", "gradients" }));

    auto* table = dialog.findChild<QTableWidget*>();
    EXPECT_EQ(table->rowCount(), static_cast<int>(s_shipped.size()));
    for (int i = 1; i < combo->count(); ++i) {
        SCOPED_TRACE(items[i].toStdString());
        combo->setCurrentIndex(i);
        std::vector<Palette<unsigned int>> expected;
        // The expected rows come from the same prefix filter on the bare collection name, in
        // collection order.
        s_shipped.filterByNamePrefix(items[i].toStdString(), expected);
        ASSERT_EQ(table->rowCount(), static_cast<int>(expected.size()));
        EXPECT_GT(table->rowCount(), 0);
        for (int row = 0; row < table->rowCount(); ++row)
            EXPECT_EQ(table->item(row, 0)->text().toStdString(), nameOf(expected[static_cast<size_t>(row)]));
    }
}

TEST_F(PaletteDBDialogTest, SubsetsListByNamePrefixInOrder)
{
    PaletteDBDialog dialog(nullptr, &m_small);
    record(dialog);
    auto* combo = dialog.findChild<QComboBox*>();
    auto* table = dialog.findChild<QTableWidget*>();
    struct Row {
        const char* subset;
        std::vector<std::string> names;
    };
    const Row rows[] = {
        { "fractint", { "fractint/a", "fractint/c" } },
        // The bare collection name: "gimpish" starts with "gimp" too.
        { "gimp", { "gimp/b", "gimpish/d" } },
        { "all", { "fractint/a", "gimp/b", "fractint/c", "gimpish/d", "empty/e" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.subset);
        // Cleared on each pass so that only the emissions caused by this subset change are
        // counted.
        m_emitted.clear();
        combo->setCurrentText(QString::fromLatin1(row.subset));
        EXPECT_EQ(namesInTable(*table), row.names);
        // Each change of the subset proposes its first palette, once.
        ASSERT_EQ(m_emitted.size(), 1u);
        EXPECT_EQ(nameOf(m_emitted[0]), row.names.front());
        EXPECT_EQ(table->currentRow(), 0);
    }
}

// Each row's label pixmap is one pixel wide per colour and 16 high, every column a single colour.
// The palette with no colours gets a null pixmap.
TEST_F(PaletteDBDialogTest, SwatchesAreOnePixelPerColour)
{
    PaletteDBDialog dialog(nullptr, &m_small);
    auto* table = dialog.findChild<QTableWidget*>();
    for (int row = 0; row < table->rowCount(); ++row) {
        SCOPED_TRACE(row);
        auto* label = qobject_cast<QLabel*>(table->cellWidget(row, 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->alignment(), Qt::AlignLeading | Qt::AlignVCenter);
        const QImage swatch
            = label->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32);
        const Palette<unsigned int>& palette = m_small[static_cast<size_t>(row)];
        if (palette.colors.empty()) {
            EXPECT_TRUE(swatch.isNull());
            continue;
        }
        ASSERT_EQ(swatch.size(), QSize(static_cast<int>(palette.colors.size()), 16));
        for (int x = 0; x < swatch.width(); ++x) {
            const RGBAColor<unsigned int>& c = palette.colors[static_cast<size_t>(x)];
            // Shifting each 16-bit channel right by 8 gives the 8-bit value drawn, e.g. 65535
            // becomes 255.
            EXPECT_EQ(swatch.pixel(x, 0), qRgb(c.r >> 8, c.g >> 8, c.b >> 8));
            EXPECT_EQ(swatch.pixel(x, 15), swatch.pixel(x, 0));
        }
    }
}

// Arrowing down the whole shipped collection proposes every palette in turn.
TEST_F(PaletteDBDialogTest, ArrowingProposesEveryRow)
{
    // The table starts on row 0, so n−1 down presses reach the last row. Each press emits once,
    // and row 0's palette is never emitted.
    PaletteDBDialog dialog(nullptr, &s_shipped);
    record(dialog);
    auto* table = dialog.findChild<QTableWidget*>();
    for (size_t i = 1; i < s_shipped.size(); ++i)
        QTest::keyClick(table, Qt::Key_Down);
    ASSERT_EQ(m_emitted.size(), s_shipped.size() - 1);
    for (size_t i = 1; i < s_shipped.size(); ++i)
        EXPECT_EQ(m_emitted[i - 1].colors, s_shipped[i].colors) << i;
    Palette<unsigned int> selected;
    dialog.selectedPalette(selected);
    EXPECT_EQ(nameOf(selected), nameOf(s_shipped.back()));
    // updatePalette(false) emits the current row's palette again, here the last one.
    dialog.updatePalette(false);
    EXPECT_EQ(nameOf(m_emitted.back()), nameOf(s_shipped.back()));
}

// Without any navigation, the first row counts as selected.
TEST_F(PaletteDBDialogTest, UntouchedProposesTheFirstPalette)
{
    PaletteDBDialog dialog(nullptr, &m_small);
    record(dialog);
    dialog.updatePalette(false);
    ASSERT_EQ(m_emitted.size(), 1u);
    EXPECT_EQ(nameOf(m_emitted[0]), "fractint/a");
    Palette<unsigned int> selected;
    dialog.selectedPalette(selected);
    EXPECT_EQ(selected.colors, m_small[0].colors);
    EXPECT_EQ(nameOf(selected), "fractint/a");

    // While applying, only updatePalette(true) emits; updatePalette(false) is ignored.
    dialog.setApplying(true);
    dialog.updatePalette(false);
    EXPECT_EQ(m_emitted.size(), 1u);
    dialog.updatePalette(true);
    EXPECT_EQ(m_emitted.size(), 2u);
    dialog.setApplying(false);
}

// An empty collection offers only "all" and no rows. Nothing is emitted, and selectedPalette
// leaves the passed palette's colours and name as they were.
TEST_F(PaletteDBDialogTest, EmptyCollectionProposesNothing)
{
    PaletteDB empty;
    PaletteDBDialog dialog(nullptr, &empty);
    record(dialog);
    auto* combo = dialog.findChild<QComboBox*>();
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(dialog.findChild<QTableWidget*>()->rowCount(), 0);
    dialog.updatePalette(true);
    EXPECT_TRUE(m_emitted.empty());
    const Palette<unsigned int> untouched = named("keep/me", { 0xABCDEF });
    Palette<unsigned int> selected = untouched;
    dialog.selectedPalette(selected);
    EXPECT_EQ(selected.colors, untouched.colors);
    EXPECT_EQ(nameOf(selected), "keep/me");
}

} // namespace
