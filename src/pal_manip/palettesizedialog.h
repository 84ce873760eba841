#pragma once

#include "dialogs/palettedialog.h"

class QComboBox;
class QSpinBox;

/// Changes the number of palette entries by one of nine ways to extend or six ways to reduce it,
/// with live preview.
class PaletteSizeDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette with the background colour defaultColor and sizes up to
    /// maximumPaletteSize; its settings store uses db (lent).
    PaletteSizeDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const RGBAColor<unsigned int>& defaultColor, int maximumPaletteSize);

    /// Emits the source palette resized to the spin box's size.
    void updatePalette(bool force) override;
    /// "set_palette_size".
    QString getSettingsID() const override;
    /// "extension_method", "reduction_method", "size" and "default_color" lines.
    QString getSettingsString() const override;
    /// Takes the four keys; refuses the text at a number, method or colour name it cannot read;
    /// clamps the size to 1..maximum.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of a method or the size.
    void setParam(int value);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    RGBAColor<unsigned int> m_defaultColor; ///< fills the background methods
    QComboBox* m_extension; ///< owned through Qt's parent chain
    QComboBox* m_reduction; ///< owned through Qt's parent chain
    QSpinBox* m_size; ///< entries 1..maximum; owned through Qt's parent chain
};
