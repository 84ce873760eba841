/*
 * Lists the palettes of a PaletteDB in a table of names and colour swatches, filtered by a
 * collection combo. The combo holds all plus the part of each name before its first '/'.
 * setSetSelection refills m_shownPalettes and the table for the chosen prefix, and table row i
 * shows m_shownPalettes[i]. A table click through cellChanged and a refill through updatePalette
 * both hand the current row's palette to emitPalette. selectedPalette copies that palette out, and
 * the dialog stores no settings.
 */
#include "dialogs/palettedbdialog.h"

#include "model/palettedb.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int kSwatchHeight = 16;

// The collections in the order their first palettes stand in db: the names'
// leading parts before the first '/'.
QStringList collectionNames(const PaletteDB& db)
{
    QStringList names;
    for (const Palette<unsigned int>& palette : db) {
        if (!palette.hasAttribute(ATTRIBUTE_NAME))
            continue;
        const std::string& name = palette.getAttribute(ATTRIBUTE_NAME);
        // find gives npos for a name without '/', so substr keeps the whole name. "Set/One" gives
        // "Set" and "Plain" gives "Plain", while a name starting with '/' gives an empty
        // collection and is skipped.
        const QString collection = QString::fromStdString(name.substr(0, name.find('/')));
        if (!collection.isEmpty() && !names.contains(collection))
            names.append(collection);
    }
    return names;
}

// One pixel column per colour, kSwatchHeight rows high; an empty palette gives a null pixmap.
QPixmap swatchOf(const Palette<unsigned int>& palette)
{
    const int width = static_cast<int>(palette.colors.size());
    if (width == 0)
        return QPixmap();
    QImage swatch(width, kSwatchHeight, QImage::Format_RGBA8888);
    for (int x = 0; x < width; ++x) {
        const RGBAColor<unsigned int>& c = palette.colors[static_cast<size_t>(x)];
        // Takes bits 8..15 of each channel, so 0xABCD becomes 0xAB; alpha is dropped and the
        // swatch is opaque.
        const QRgb color = qRgb((c.r >> 8) & 0xFF, (c.g >> 8) & 0xFF, (c.b >> 8) & 0xFF);
        for (int y = 0; y < kSwatchHeight; ++y)
            swatch.setPixel(x, y, color);
    }
    return QPixmap::fromImage(swatch);
}

} // namespace

PaletteDBDialog::PaletteDBDialog(QWidget* parent, const PaletteDB* db)
    : PaletteDialog(parent)
    , m_db(db)
{
    setWindowTitle(tr("Browse the DB"));
    auto* layout = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel(tr("Subset:"), this), 0, 0);
    m_subsetCombo = new QComboBox(this);
    // The fixed first entry, which setSetSelection turns into an empty prefix.
    m_subsetCombo->addItem(QStringLiteral("all"));
    m_subsetCombo->addItems(collectionNames(*m_db));
    // Each change of the combo refills the table.
    connect(m_subsetCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &PaletteDBDialog::setSetSelection);
    grid->addWidget(m_subsetCombo, 0, 1);
    layout->addLayout(grid);

    m_table = new QTableWidget(this);
    m_table->setColumnCount(2);
    m_table->setHorizontalHeaderLabels({ tr("Name"), tr("Palette") });
    m_table->setColumnWidth(1, 260);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    connect(m_table, &QTableWidget::currentCellChanged, this, &PaletteDBDialog::cellChanged);
    layout->addWidget(m_table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Fills the table for the first entry before the layout is set.
    setSetSelection(0);
    setLayout(layout);
    resize(528, 400);
}

void PaletteDBDialog::setSetSelection(int)
{
    const QString subset = m_subsetCombo->currentText();
    const std::string prefix = subset == QLatin1String("all") ? std::string() : subset.toStdString();
    // clearContents deletes the old items and cell widgets but keeps the row count, which is reset
    // from the new list below.
    m_table->clearContents();
    m_shownPalettes.clear();
    // Table row i shows m_shownPalettes[i], and every method that reads m_currentRow relies on
    // that pairing.
    m_db->filterByNamePrefix(prefix, m_shownPalettes);
    m_table->setRowCount(static_cast<int>(m_shownPalettes.size()));
    for (int row = 0; row < static_cast<int>(m_shownPalettes.size()); ++row) {
        const Palette<unsigned int>& palette = m_shownPalettes[static_cast<size_t>(row)];
        const QString name = palette.hasAttribute(ATTRIBUTE_NAME)
            ? QString::fromStdString(palette.getAttribute(ATTRIBUTE_NAME))
            : QString();
        m_table->setItem(row, 0, new QTableWidgetItem(name));
        auto* swatch = new QLabel;
        swatch->setPixmap(swatchOf(palette));
        swatch->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_table->setCellWidget(row, 1, swatch);
    }
    // Row 0 is current even when the list is empty; isValidRow then stops each use of it.
    m_currentRow = 0;
    {
        // One proposal per refill: the one below, not another from the table.
        const QSignalBlocker blocker(m_table);
        m_table->setCurrentCell(0, 0);
    }
    // The single proposal of this refill, made unless skipUpdate says to skip.
    updatePalette(false);
}

// An invalid row, such as -1, is stored but proposes nothing.
void PaletteDBDialog::cellChanged(int currentRow, int, int, int)
{
    m_currentRow = currentRow;
    if (isValidRow(m_currentRow))
        emitPalette(m_shownPalettes[static_cast<size_t>(m_currentRow)]);
}

// Proposes the current row's palette again unless skipUpdate(force) says to skip.
void PaletteDBDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    if (isValidRow(m_currentRow))
        emitPalette(m_shownPalettes[static_cast<size_t>(m_currentRow)]);
}

// Leaves palette as it is when no row is valid.
void PaletteDBDialog::selectedPalette(Palette<unsigned int>& palette) const
{
    if (isValidRow(m_currentRow))
        palette = m_shownPalettes[static_cast<size_t>(m_currentRow)];
}

bool PaletteDBDialog::isValidRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_shownPalettes.size());
}

QString PaletteDBDialog::getSettingsID() const
{
    return QStringLiteral("palette_db");
}

// Nothing is saved for this dialog; applySettings ignores what it is given and reports success.
QString PaletteDBDialog::getSettingsString() const
{
    return QString();
}

bool PaletteDBDialog::applySettings(std::vector<std::pair<QString, QString>>&)
{
    return true;
}
