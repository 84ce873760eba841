#pragma once

#include "dialogs/palettedialog.h"

class QCombinedSliderSpin;

/// Shifts hue, saturation and value of the whole palette or of the selected entries, or sets
/// their hue ("Colorize"), with live preview.
class HueSaturationValueDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    HueSaturationValueDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);

    /// Emits the source palette shifted or colorized by the controls.
    void updatePalette(bool force) override;
    /// "hue_saturation_value".
    QString getSettingsID() const override;
    /// "hue", "saturation", "value", "colorize" and "sel_only" lines.
    QString getSettingsString() const override;
    /// Takes the five keys; refuses the text at a value that is no integer; clamps the sliders.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of any control.
    void valueChanged(int value);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    QCombinedSliderSpin* m_hue; ///< degrees -180..180; owned through Qt's parent chain
    QCombinedSliderSpin* m_saturation; ///< percent -100..100; owned through Qt's parent chain
    QCombinedSliderSpin* m_value; ///< percent -100..100; owned through Qt's parent chain
    QCheckBox* m_colorize; ///< "Colorize"; owned through Qt's parent chain
};
