/*
 * A live preview of shiftPaletteOrder over a fixed copy of the palette, driven by one offset
 * slider from −n to n. Each slider change recomputes. The single "offset" setting is clamped to
 * the same range and applied with signals blocked, followed by one forced update.
 */
#include "pal_manip/shiftorderdialog.h"

#include "pal_manip/shiftorder.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/qcombinedsliderspin.h"

#include <QVBoxLayout>

ShiftOrderDialog::ShiftOrderDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette)
    : PaletteDialog(parent)
    , m_palette(palette)
{
    setWindowTitle(tr("Shift order"));
    QVBoxLayout* layout = createSettingsLayout(db, 0);
    const int n = static_cast<int>(m_palette.colors.size());
    // Examples: n = 256 gives ticks every 16; n = 100 gives 100 / 16 + 1 = 7.
    const int tickInterval = n % 256 == 0 ? n / 16 : n / 16 + 1;
    // Both ends, like 0, leave the order unchanged, because the shift wraps around the palette.
    m_offset = new QCombinedSliderSpin(tr("Offset"), -n, n, 0, 1, tickInterval, this);
    layout->addWidget(m_offset);
    addSpacer(layout);
    connect(m_offset, &QCombinedSliderSpin::valueChanged, this, &ShiftOrderDialog::valueChanged);
    finishLayout(layout);
}

void ShiftOrderDialog::valueChanged(int)
{
    controlChanged();
}

void ShiftOrderDialog::updatePalette(bool force)
{
    if (skipUpdate(force))
        return;
    emitPalette(shiftPaletteOrder(m_palette, m_offset->value()));
}

QString ShiftOrderDialog::getSettingsID() const
{
    return QStringLiteral("shift_order");
}

QString ShiftOrderDialog::getSettingsString() const
{
    return QStringLiteral("offset:%1\n").arg(m_offset->value());
}

bool ShiftOrderDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    const int n = static_cast<int>(m_palette.colors.size());
    int offset = m_offset->value();
    DialogSettingsReader reader(settings);
    // The clamp uses this palette's size, so a stored offset larger than a shorter palette is cut
    // to ±n.
    reader.clamped(QStringLiteral("offset"), -n, n, &offset);
    if (!reader.ok())
        return false;
    const std::vector<QWidget*> controls { m_offset };
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_offset->setValue(offset);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    // Forced, because the blocked slider triggered no update of its own.
    updatePalette(true);
    return true;
}
