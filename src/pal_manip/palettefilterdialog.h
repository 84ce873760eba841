#pragma once

#include "dialogs/palettedialog.h"
#include "pal_manip/palettefilter.h"

#include <array>

class ColorSpaceComboBox;
class QComboBox;
class QCombinedSliderSpin;

/// The design the sharpen and blur dialogs share: the whole palette or the selected entries
/// filtered along the index axis in a colour space, one kernel size per component, with live
/// preview.
class PaletteFilterDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// Emits the source palette filtered by the controls.
    void updatePalette(bool force) override;
    /// The id given to the constructor.
    QString getSettingsID() const override;
    /// "value", "mode", "method", "comp1" to "comp4", "wrap" and "sel_only" lines.
    QString getSettingsString() const override;
    /// Takes the nine keys ("value" also moves the sizes the text does not give); refuses the text at
    /// a value that is no integer or a colour space or method outside its list; clamps the sizes.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

protected:
    /// A dialog of kind on a copy of palette, titled title, listing the two methods and storing
    /// its settings under settingsId through db (lent).
    PaletteFilterDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection, PaletteFilterKind kind, const QString& title, const QString& method0,
        const QString& method1, const QString& settingsId);

private slots:
    /// Moves the four sizes to value and recomputes once.
    void mainValueChanged(int value);
    /// Recomputes after a change of a size or the selected-only box.
    void valueChanged(int value);
    /// Labels the sizes with the components of colour space mode (RGB for an unknown one) and
    /// recomputes.
    void setMode(int mode);
    /// Recomputes with the kernel shape mode.
    void setMethod(int mode);
    /// Recomputes with or without wrapping around the palette.
    void wrapChanged(int state);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    const PaletteFilterKind m_kind;
    const QString m_settingsId;
    ColorSpaceComboBox* m_mode; ///< owned through Qt's parent chain
    QComboBox* m_method; ///< owned through Qt's parent chain
    QCheckBox* m_wrap; ///< "Wrap"; owned through Qt's parent chain
    QCombinedSliderSpin* m_master; ///< "Master size" 0..255; owned through Qt's parent chain
    std::array<QCombinedSliderSpin*, 4> m_sizes; ///< kernel radius per component; owned likewise
};
