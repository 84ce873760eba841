#pragma once

#include "dialogs/palettedialog.h"

class QCombinedSliderSpin;

/// Generates a palette by walking the current palette in fins, with live preview.
class PersianRasterDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette whose size runs up to maximumPaletteSize; its settings store
    /// uses db (lent).
    PersianRasterDialog(
        QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, int maximumPaletteSize);

    /// Emits the walk the five controls describe.
    void updatePalette(bool force) override;
    /// "persian_raster".
    QString getSettingsID() const override;
    /// "offset", "finheight", "betweeninc", "innerinc" and "size".
    QString getSettingsString() const override;
    /// Takes the known keys; refuses the text at a value that is no integer.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of any control.
    void valueChanged(int value);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal walks
    int m_maximumPaletteSize; ///< entries
    QCombinedSliderSpin* m_offset; ///< -255..255; owned through Qt's parent chain
    QCombinedSliderSpin* m_finHeight; ///< 1..255; owned through Qt's parent chain
    QCombinedSliderSpin* m_betweenIncrement; ///< -255..255; owned through Qt's parent chain
    QCombinedSliderSpin* m_innerIncrement; ///< -255..255; owned through Qt's parent chain
    QCombinedSliderSpin* m_size; ///< 1..maximum palette size; owned through Qt's parent chain
};
