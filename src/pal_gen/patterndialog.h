#pragma once

#include "dialogs/palettedialog.h"
#include "pal_gen/patternpalette.h"

class ColorPushButton;
class QCheckBox;
class QComboBox;
class QSpinBox;

/// Generates a palette by repeating the current palette's colours in a pattern with dividers, with
/// live preview.
class PatternDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; the dividers start in defaultColor; results are cut to the
    /// palette's size when fixPaletteSize is set, else to maximumPaletteSize. The settings store
    /// uses db (lent).
    PatternDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const RGBAColor<unsigned int>& defaultColor, bool fixPaletteSize, int maximumPaletteSize);

    /// Emits the pattern of the source palette the controls describe.
    void updatePalette(bool force) override;
    /// "pattern_generation".
    QString getSettingsID() const override;
    /// "pattern", "width", "bgcolor", "bgsize" and "mirror".
    QString getSettingsString() const override;
    /// Takes the known keys; refuses the text at a pattern outside the list, a value that is no
    /// integer or a colour name that is none.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Enables the controls the pattern uses and recomputes.
    void valueChanged(int value);
    /// Asks for the divider colour, previewing every colour pointed at.
    void setColor();
    /// Previews a divider colour.
    void currentColorChanged(QColor color);

private:
    PatternSettings settings() const;
    /// Enables width and divider size as far as the chosen pattern uses them.
    void enablePatternControls();

    const Palette<unsigned int> m_palette; ///< the palette every proposal repeats
    QColor m_divider; ///< divider and filling colour, 8-bit channels
    bool m_fixPaletteSize; ///< results keep the source palette's size
    int m_maximumPaletteSize; ///< entries
    QComboBox* m_pattern; ///< a PatternType; owned through Qt's parent chain
    QSpinBox* m_width; ///< 0..256; owned through Qt's parent chain
    ColorPushButton* m_colorButton; ///< shows the divider colour; owned through Qt's parent chain
    QSpinBox* m_dividerSize; ///< 0..256; owned through Qt's parent chain
    QCheckBox* m_mirror; ///< owned through Qt's parent chain
};
