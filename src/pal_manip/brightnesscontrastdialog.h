#pragma once

#include "dialogs/palettedialog.h"

class QCombinedSliderSpin;

/// Brightness and contrast of the whole palette or of the selected entries, with live preview.
class BrightnessContrastDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    BrightnessContrastDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);

    /// Emits the source palette adjusted by the two controls.
    void updatePalette(bool force) override;
    /// "brightness_contrast".
    QString getSettingsID() const override;
    /// "brightness", "contrast" and "sel_only" lines.
    QString getSettingsString() const override;
    /// Takes the three keys; refuses the text at a value that is no integer; clamps the sliders.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of any control.
    void valueChanged(int value);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    QCombinedSliderSpin* m_brightness; ///< -255..255; owned through Qt's parent chain
    QCombinedSliderSpin* m_contrast; ///< -255..255; owned through Qt's parent chain
};
