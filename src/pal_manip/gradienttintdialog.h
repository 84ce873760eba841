#pragma once

#include "dialogs/palettedialog.h"

#include <QColor>

class ColorPushButton;
class ColorSpaceComboBox;
class QCombinedSliderSpin;

/// Blends a run of entries, or the selected ones among them, towards a tint colour and opacity
/// that change from a begin entry to an end entry, with live preview.
class GradientTintDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    GradientTintDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);

    /// Emits the source palette with the gradient tint of the controls.
    void updatePalette(bool force) override;
    /// "gradienttint".
    QString getSettingsID() const override;
    /// "color1", "opacity1", "color2", "opacity2", "mode", "sel_only" lines, then "index1" unless it
    /// is 0 and "index2" unless it is the palette size.
    QString getSettingsString() const override;
    /// Takes the eight keys (missing indices: the first entry and one past the last, as far as the
    /// index controls reach); refuses the text at a colour name, number or colour space it cannot
    /// read; the controls clamp the values.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Keeps the begin index before the end index, then recomputes.
    void valueChanged(int value);
    /// Lets the user choose the begin colour, the palette following it while it is chosen.
    void setColor1();
    /// Lets the user choose the end colour, the palette following it while it is chosen.
    void setColor2();
    /// Takes color as begin colour and recomputes.
    void currentColor1Changed(const QColor& color);
    /// Takes color as end colour and recomputes.
    void currentColor2Changed(const QColor& color);

private:
    /// The "Begin" or "End" group; its controls go to the three pointers.
    QWidget* createEnd(const QString& title, const QColor& color, int indexMin, int indexMax, int index,
        ColorPushButton** button, QCombinedSliderSpin** opacity, QCombinedSliderSpin** indexControl);

    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    QColor m_color1; ///< begin tint colour; its 8-bit channels are used
    QColor m_color2; ///< end tint colour; its 8-bit channels are used
    ColorPushButton* m_colorButton1 = nullptr; ///< shows m_color1; owned through Qt's parent chain
    ColorPushButton* m_colorButton2 = nullptr; ///< shows m_color2; owned through Qt's parent chain
    QCombinedSliderSpin* m_opacity1 = nullptr; ///< percent 0..100; owned through Qt's parent chain
    QCombinedSliderSpin* m_opacity2 = nullptr; ///< percent 0..100; owned through Qt's parent chain
    QCombinedSliderSpin* m_index1 = nullptr; ///< begin entry; owned through Qt's parent chain
    QCombinedSliderSpin* m_index2 = nullptr; ///< end entry, up to the palette size; owned likewise
    ColorSpaceComboBox* m_mode = nullptr; ///< where the tints are blended; owned likewise
};
