/*
 * A live preview of filterPalette over a fixed copy of the palette. The constructor builds a
 * colour-space combo, a method combo, a wrap box, a master size and four per-component sizes, and
 * wires each one to a slot that ends in controlChanged. updatePalette reads every control afresh
 * and emits the filtered copy unless skipUpdate declines. The master size overwrites the four
 * sizes and recomputes once. getSettingsString and applySettings share the same nine keys;
 * applySettings writes the controls with their signals blocked, then forces a single update.
 */
#include "pal_manip/palettefilterdialog.h"

#include "utils/qt/widgets/colorspacecombobox.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace
{

// Bounds both the slider ranges and the clamping of stored sizes, which matches the 0..255 radii
// that filterPalette documents.
constexpr int MAX_SIZE = 255;

} // namespace

PaletteFilterDialog::PaletteFilterDialog(QWidget* parent, QSqlDatabase* db,
    const Palette<unsigned int>& palette, const std::set<int>& selection, PaletteFilterKind kind,
    const QString& title, const QString& method0, const QString& method1, const QString& settingsId)
    : PaletteDialog(parent, selection)
    , m_palette(palette)
    , m_kind(kind)
    , m_settingsId(settingsId)
{
    setWindowTitle(title);
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    m_mode = new ColorSpaceComboBox;
    addComboRow(layout, tr("Mode:"), m_mode);
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PaletteFilterDialog::setMode);
    m_method = new QComboBox;
    m_method->addItems({ method0, method1 });
    addComboRow(layout, tr("Method:"), m_method);
    connect(
        m_method, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PaletteFilterDialog::setMethod);
    m_wrap = new QCheckBox(tr("Wrap"), this);
    layout->addWidget(m_wrap);
    connect(m_wrap, &QCheckBox::stateChanged, this, &PaletteFilterDialog::wrapChanged);
    m_master = new QCombinedSliderSpin(tr("Master size"), 0, MAX_SIZE, 0, 1, 10, this);
    layout->addWidget(m_master);
    connect(m_master, &QCombinedSliderSpin::valueChanged, this, &PaletteFilterDialog::mainValueChanged);
    // These are placeholder labels; setMode replaces them with the chosen space's component names
    // followed by " size".
    const QString labels[4] = { tr("Red"), tr("Green"), tr("Blue"), QString() };
    for (std::size_t k = 0; k < m_sizes.size(); ++k) {
        m_sizes[k] = new QCombinedSliderSpin(labels[k], 0, MAX_SIZE, 0, 1, 10, this);
        layout->addWidget(m_sizes[k]);
        addSpacer(layout);
        connect(m_sizes[k], &QCombinedSliderSpin::valueChanged, this, &PaletteFilterDialog::valueChanged);
    }
    // The fourth size starts disabled, but updatePalette still reads its value and passes it to
    // filterPalette.
    m_sizes[3]->setEnabled(false);
    QCheckBox* selectedOnly = addSelectedOnlyBox(layout);
    addSpacer(layout);
    connect(selectedOnly, &QCheckBox::stateChanged, this, &PaletteFilterDialog::valueChanged);
    finishLayout(layout);
}

void PaletteFilterDialog::mainValueChanged(int value)
{
    // The four sizes follow without recomputing one by one.
    const bool applying = m_applying;
    setApplying(true);
    for (QCombinedSliderSpin* size : m_sizes)
        size->setValue(value);
    // Restoring the earlier flag, instead of clearing it, keeps any applying state that an outer
    // caller had already set.
    setApplying(applying);
    // The single recompute after all four sizes have moved.
    controlChanged();
}

void PaletteFilterDialog::valueChanged(int)
{
    controlChanged();
}

void PaletteFilterDialog::setMode(int mode)
{
    ColorSpaceComboBox::labelComponents(m_sizes, ColorSpaceComboBox::fromIndex(mode), tr(" size"));
    controlChanged();
}

void PaletteFilterDialog::setMethod(int)
{
    controlChanged();
}

void PaletteFilterDialog::wrapChanged(int)
{
    controlChanged();
}

void PaletteFilterDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    // Read on every call, the disabled fourth size included.
    std::array<int, 4> sizes;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        sizes[k] = m_sizes[k]->value();
    // The method index goes straight in; filterPalette treats any index other than FILTER_GAUSS as
    // linear. An empty active selection means the whole palette is filtered.
    emitPalette(filterPalette(m_palette, m_kind, m_mode->colorSpace(), m_method->currentIndex(),
        m_wrap->isChecked(), sizes, activeSelection()));
}

QString PaletteFilterDialog::getSettingsID() const
{
    return m_settingsId;
}

QString PaletteFilterDialog::getSettingsString() const
{
    // One "key:value" line per setting, with the keys in the order applySettings reads them; wrap
    // is written as 1 or 0.
    return QStringLiteral("value:%1\nmode:%2\nmethod:%3\ncomp1:%4\ncomp2:%5\ncomp3:%6\ncomp4:%7\nwrap:%8\n"
                          "sel_only:%9\n")
        .arg(m_master->value())
        .arg(m_mode->currentIndex())
        .arg(m_method->currentIndex())
        .arg(m_sizes[0]->value())
        .arg(m_sizes[1]->value())
        .arg(m_sizes[2]->value())
        .arg(m_sizes[3]->value())
        .arg(m_wrap->isChecked() ? 1 : 0)
        .arg(selectedOnlyValue());
}

bool PaletteFilterDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    // Each local starts from its control's current value, so it stays as it is wherever the reader
    // does not change it.
    int master = m_master->value();
    int mode = m_mode->currentIndex();
    int method = m_method->currentIndex();
    int wrap = m_wrap->isChecked() ? 1 : 0;
    int selectedOnly = selectedOnlyValue();
    DialogSettingsReader reader(settings);
    reader.clamped(QStringLiteral("value"), 0, MAX_SIZE, &master);
    // A new master size moves the four sizes first, as its control does; sizes in the text follow.
    std::array<int, 4> sizes;
    // Example: master is 10 and the text gives value:20 and comp1:5 only; the sizes become 20, 20,
    // 20, 20 here and then 5, 20, 20, 20 after the reader runs. If value is absent or equals the
    // current master, the sizes start from their own controls.
    for (std::size_t k = 0; k < sizes.size(); ++k)
        sizes[k] = master != m_master->value() ? master : m_sizes[k]->value();
    // Mode and method must be indices inside their lists. wrap and sel_only are taken as any
    // integer.
    reader.index(QStringLiteral("mode"), COLORSPACE_COUNT, &mode)
        .index(QStringLiteral("method"), FILTER_METHOD_COUNT, &method)
        .clamped(QStringLiteral("comp1"), 0, MAX_SIZE, &sizes[0])
        .clamped(QStringLiteral("comp2"), 0, MAX_SIZE, &sizes[1])
        .clamped(QStringLiteral("comp3"), 0, MAX_SIZE, &sizes[2])
        .clamped(QStringLiteral("comp4"), 0, MAX_SIZE, &sizes[3])
        .integer(QStringLiteral("wrap"), &wrap)
        .integer(QStringLiteral("sel_only"), &selectedOnly);
    if (!reader.ok())
        return false;
    // m_mode is left out of this list, so its change reaches setMode and the size labels follow
    // the new space.
    const std::vector<QWidget*> controls { m_master, m_method, m_sizes[0], m_sizes[1], m_sizes[2], m_sizes[3],
        m_wrap, m_selectedOnlyBox };
    // Relabels the controls; it computes nothing while settings are being applied.
    m_mode->setCurrentIndex(mode);
    // With signals blocked, mainValueChanged cannot overwrite the sizes just read, and no slot
    // recomputes once per control.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_master->setValue(master);
    m_method->setCurrentIndex(method);
    for (std::size_t k = 0; k < sizes.size(); ++k)
        m_sizes[k]->setValue(sizes[k]);
    // Only the value 1 checks the box; any other integer unchecks it.
    m_wrap->setChecked(wrap == 1);
    setSelectedOnlyValue(selectedOnly);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // Forced, because the blocked signals triggered no update of their own.
    updatePalette(true);
    return true;
}
