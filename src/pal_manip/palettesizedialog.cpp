/*
 * A live preview of resizePalette over a fixed copy of the palette. The two method lists follow
 * the enum order, so combo indices go in unchanged. A change to either combo or to the spin box
 * reaches setParam and recomputes. The background colour comes from the constructor and can be
 * replaced only through the settings. getSettingsString and applySettings share the four keys, and
 * applySettings writes the controls with their signals blocked before forcing one update.
 */
#include "pal_manip/palettesizedialog.h"

#include "pal_manip/palettesize.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

PaletteSizeDialog::PaletteSizeDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
    const RGBAColor<unsigned int>& defaultColor, int maximumPaletteSize)
    : PaletteDialog(parent)
    , m_palette(palette)
    , m_defaultColor(defaultColor)
{
    setWindowTitle(tr("Resize the palette"));
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    auto* grid = new QWidget(this);
    auto* gridLayout = new QGridLayout(grid);
    m_extension = new QComboBox(grid);
    m_extension->addItems({ tr("Stretch by interpolation"), tr("Stretch by duplication"),
        tr("Stretch with background"), tr("Append last"), tr("Prepend first"), tr("Center with first/last"),
        tr("Append background"), tr("Prepend background"), tr("Center with background") });
    m_reduction = new QComboBox(grid);
    m_reduction->addItems({ tr("Nearest"), tr("Average"), tr("Prune back"), tr("Prune front"),
        tr("Prune sides"), tr("Prune center") });
    m_size = new QSpinBox(grid);
    // Because the minimum is 1, the empty result resizePalette gives for sizes below 1 cannot be
    // reached from this control.
    m_size->setRange(1, maximumPaletteSize);
    // Example: a maximum of 256 gives steps of 16.
    m_size->setSingleStep(maximumPaletteSize / 16);
    m_size->setMaximumWidth(100);
    // Starting at the current size makes the first preview an exact copy.
    m_size->setValue(static_cast<int>(m_palette.colors.size()));
    gridLayout->addWidget(new QLabel(tr("Extension method:"), grid), 0, 0);
    gridLayout->addWidget(m_extension, 0, 1);
    gridLayout->addWidget(new QLabel(tr("Reduction method:"), grid), 1, 0);
    gridLayout->addWidget(m_reduction, 1, 1);
    gridLayout->addWidget(new QLabel(tr("Palette size:"), grid), 2, 0);
    gridLayout->addWidget(m_size, 2, 1);
    layout->addWidget(grid);
    connect(
        m_extension, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PaletteSizeDialog::setParam);
    connect(
        m_reduction, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PaletteSizeDialog::setParam);
    connect(m_size, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaletteSizeDialog::setParam);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    finishLayout(layout, 0);
}

void PaletteSizeDialog::setParam(int)
{
    controlChanged();
}

void PaletteSizeDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    emitPalette(resizePalette(m_palette, m_size->value(), m_extension->currentIndex(),
        m_reduction->currentIndex(), m_defaultColor));
}

QString PaletteSizeDialog::getSettingsID() const
{
    return QStringLiteral("set_palette_size");
}

QString PaletteSizeDialog::getSettingsString() const
{
    // Shifting by 8 keeps each 16-bit channel's high byte, so 0xFF00 becomes 255; alpha is not
    // stored. name() writes the colour as "#rrggbb".
    const QColor color(static_cast<int>(m_defaultColor.r >> 8), static_cast<int>(m_defaultColor.g >> 8),
        static_cast<int>(m_defaultColor.b >> 8));
    return QStringLiteral("extension_method:%1\nreduction_method:%2\nsize:%3\ndefault_color:%4\n")
        .arg(m_extension->currentIndex())
        .arg(m_reduction->currentIndex())
        .arg(m_size->value())
        .arg(color.name());
}

bool PaletteSizeDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    int extension = m_extension->currentIndex();
    int reduction = m_reduction->currentIndex();
    int size = m_size->value();
    // A default-constructed QColor is invalid, which the check below relies on.
    QColor color;
    DialogSettingsReader reader(settings);
    reader.index(QStringLiteral("extension_method"), EXTENSION_COUNT, &extension)
        .index(QStringLiteral("reduction_method"), REDUCTION_COUNT, &reduction)
        .clamped(QStringLiteral("size"), m_size->minimum(), m_size->maximum(), &size)
        .color(QStringLiteral("default_color"), &color);
    if (!reader.ok())
        return false;
    // m_defaultColor is no widget and needs no blocking.
    const std::vector<QWidget*> controls { m_extension, m_reduction, m_size };
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_extension->setCurrentIndex(extension);
    m_reduction->setCurrentIndex(reduction);
    m_size->setValue(size);
    // If the reader leaves the colour invalid, the current background is kept.
    if (color.isValid()) {
        // Multiplying by 256 puts each 8-bit value in the high byte: 255 becomes 65280, the value
        // alpha is also given.
        m_defaultColor = RGBAColor<unsigned int>(static_cast<unsigned int>(color.red()) * 256,
            static_cast<unsigned int>(color.green()) * 256, static_cast<unsigned int>(color.blue()) * 256,
            65280);
    }
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // Forced, because the blocked signals triggered no update of their own.
    updatePalette(true);
    return true;
}
