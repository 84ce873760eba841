#pragma once

#include "dialogs/palettedialog.h"
#include "utils/qt/colorwidgets/colorticksbar.h"

#include <utility>
#include <vector>

class PaletteBar;
class QComboBox;
class QCombinedSliderSpin;
class QSpinBox;
class SelectColorButton;

/// Generates a palette by interpolating between coloured ticks on a 0..256 scale, each tick choosing
/// the colour space and function of the stretch to its right, with live preview.
class ColorInterpolationDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog whose palette size runs up to maximumPaletteSize; its settings store uses db (lent).
    ColorInterpolationDialog(QWidget* parent, QSqlDatabase* db, int maximumPaletteSize);

    /// Replaces the ticks by one RGB, linear tick per pair (index, 0xRRGGBB).
    void setTicks(const std::vector<std::pair<int, unsigned int>>& ticks);
    /// Ticks at entries of a palette of entries entries (1..65536): the scale and the palette size
    /// become entries, so the palette keeps that length with every tick's colour at its entry.
    void setEntryTicks(const std::vector<std::pair<int, unsigned int>>& ticks, int entries);
    /// Emits the palette of the ticks at the chosen size.
    void updatePalette(bool force) override;
    /// Also runs the colour dialogs of the ticks bar and the colour button through prompts.
    void setPrompts(VexilloraPrompts* prompts) override;
    /// "interpolation".
    QString getSettingsID() const override;
    /// "scale" unless 256, then "index", "color", "colorSpace", "function" and "tickend" for every
    /// tick, then "size".
    QString getSettingsString() const override;
    /// Builds the ticks from the lines in order, their indices clamped to the scale (256 without
    /// "scale"); refuses the text at a value that is no number, a colour space outside the list or a
    /// function other than linear and sigmoid.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// The palette size changed.
    void valueChanged(int value);
    /// The ticks changed in the bar.
    void ticksChanged(std::vector<ColorTicksBar::Tick> ticks);
    /// A tick was picked in the bar, or none (-1).
    void tickSelected(int index);
    /// The editor's index changed.
    void indexChanged(int value);
    /// The editor's colour changed.
    void colorChanged(QColor color);
    /// The editor's colour space changed.
    void modeChanged(int value);
    /// The editor's function changed.
    void functionChanged(int value);

private:
    /// Recomputes the preview bar and the generated palette from the bar's ticks and the size.
    void recompute();
    /// Hands the ticks with the selected tick changed by change to the bar; nothing without one.
    template <typename Change> void editSelectedTick(Change change);
    /// Shows the selected tick in the editor without editing it; nothing without one.
    void showSelectedTick();
    /// Measures tick indices in scale units (clamped to 1..65536) and lets the size reach the scale.
    void applyScale(int scale);
    /// Enables or disables the four editor controls.
    void enableEditor(bool enabled);

    Palette<unsigned int> m_palette; ///< the palette of the ticks at the chosen size
    PaletteBar* m_referenceBar; ///< the grayscale scale; owned through Qt's parent chain
    PaletteBar* m_previewBar; ///< the ticks at 256 entries; owned through Qt's parent chain
    ColorTicksBar* m_ticksBar; ///< owns the ticks; owned through Qt's parent chain
    QSpinBox* m_index; ///< the selected tick's index, 0..scale; owned through Qt's parent chain
    SelectColorButton* m_color; ///< the selected tick's colour; owned through Qt's parent chain
    QComboBox* m_function; ///< "linear", "sigmoid"; owned through Qt's parent chain
    QComboBox* m_colorSpace; ///< a ColorSpaceType; owned through Qt's parent chain
    QCombinedSliderSpin* m_size; ///< 1..maximum palette size; owned through Qt's parent chain
    int m_maximumPaletteSize; ///< entries
    int m_selectedTick = -1; ///< list index of the tick in the editor; -1 none
};
