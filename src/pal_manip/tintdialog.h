#pragma once

#include "dialogs/palettedialog.h"

#include <QColor>

class ColorPushButton;
class QCombinedSliderSpin;

/// Blends the whole palette or the selected entries towards one tint colour, with live preview.
class TintDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// A dialog on a copy of palette; its settings store uses db (lent).
    TintDialog(QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette,
        const std::set<int>& selection);

    /// Emits the source palette blended towards the tint colour with the opacity.
    void updatePalette(bool force) override;
    /// "tint".
    QString getSettingsID() const override;
    /// "color", "opacity" and "sel_only" lines.
    QString getSettingsString() const override;
    /// Takes the three keys; refuses the text at a colour name or number it cannot read.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

private slots:
    /// Recomputes after a change of any control.
    void valueChanged(int value);
    /// Lets the user choose the tint colour, the palette following it while it is chosen.
    void setColor();
    /// Takes color as tint colour and recomputes.
    void currentColorChanged(const QColor& color);

private:
    const Palette<unsigned int> m_palette; ///< the palette every proposal starts from
    QColor m_color; ///< the tint colour; its 8-bit channels are used
    ColorPushButton* m_colorButton; ///< shows m_color; owned through Qt's parent chain
    QCombinedSliderSpin* m_opacity; ///< percent 0..100; owned through Qt's parent chain
};
