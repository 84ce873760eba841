#pragma once

#include "dialogs/palettedialog.h"

#include <array>

class ColorSpaceComboBox;
class QCombinedSliderSpin;

/// Reorders the palette by a weighted sum of its components in a colour space. The preview
/// leaves the image alone; on accept the runner remaps the image through indexMapping.
class SortColorsDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    SortColorsDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette);

    /// False: the sorted palette re-colours nothing until the image's indices follow it.
    bool adaptsImage() override;
    /// indexMapping.
    std::vector<int> imageIndexMapping() const override;
    /// Emits the sorted palette and updates indexMapping.
    void updatePalette(bool force) override;
    /// "sort_colors".
    QString getSettingsID() const override;
    /// "comp1" to "comp4", "mode" and "invert" lines.
    QString getSettingsString() const override;
    /// Takes the six keys; refuses the text at a value that is no integer or a colour space outside
    /// the list; clamps the weights.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

    /// New index of each old index after the last recomputation; empty before the first.
    std::vector<int> indexMapping;

private slots:
    /// Recomputes after a change of a weight or "Invert".
    void valueChanged(int value);
    /// Labels the weights with the components of colour space mode (RGB for an unknown one) and
    /// recomputes.
    void setMode(int mode);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    ColorSpaceComboBox* m_mode; ///< owned through Qt's parent chain
    std::array<QCombinedSliderSpin*, 4> m_weights; ///< percent 0..100; owned through Qt's parent chain
    QCheckBox* m_invert; ///< "Invert"; owned through Qt's parent chain
};
