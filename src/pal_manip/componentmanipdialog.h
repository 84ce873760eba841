#pragma once

#include "dialogs/palettedialog.h"

#include <array>

class ColorSpaceComboBox;
class QCombinedSliderSpin;

/// Adds offsets to the four components of the whole palette or of the selected entries in a
/// colour space, clamping or wrapping them, with live preview.
class ComponentManipDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    ComponentManipDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);

    /// Emits the source palette with the component offsets of the controls.
    void updatePalette(bool force) override;
    /// "component_manipulation".
    QString getSettingsID() const override;
    /// "mode", "comp1" to "comp4", "wrap" and "sel_only" lines.
    QString getSettingsString() const override;
    /// Takes the seven keys; refuses the text at a value that is no integer or a colour space
    /// outside the list; clamps the offsets.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of any control.
    void valueChanged(int value);
    /// Labels the offsets with the components of colour space mode (RGB for an unknown one) and
    /// recomputes.
    void setMode(int mode);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    ColorSpaceComboBox* m_mode; ///< owned through Qt's parent chain
    QCheckBox* m_wrap; ///< "Wrap"; owned through Qt's parent chain
    std::array<QCombinedSliderSpin*, 4> m_components; ///< offsets in hundredths; owned likewise
};
