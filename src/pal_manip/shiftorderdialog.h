#pragma once

#include "dialogs/palettedialog.h"

class QCombinedSliderSpin;

/// Rotates the order of the palette's entries by an offset, with live preview.
class ShiftOrderDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    ShiftOrderDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette);

    /// Emits the source palette rotated by the offset, attributes kept.
    void updatePalette(bool force) override;
    /// "shift_order".
    QString getSettingsID() const override;
    /// The "offset" line.
    QString getSettingsString() const override;
    /// Takes "offset", clamped to minus to plus the palette size; refuses a value that is no integer.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of the offset.
    void valueChanged(int value);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    QCombinedSliderSpin* m_offset; ///< entries -n..n; owned through Qt's parent chain
};
