#pragma once

#include "dialogs/settingsdialog.h"
#include "model/palette.h"

#include <QString>

#include <set>
#include <vector>

class ColorPushButton;
class QBoxLayout;
class QCheckBox;
class QColor;
class QComboBox;
class QVBoxLayout;

/// Base of every dialog that proposes a new palette for the current one. The proposal leaves
/// only through paletteChanged; the main window's runner drives adaptsImage and updatePalette.
///
/// A subclass builds its controls between createSettingsLayout and finishLayout, connects each
/// of them to a slot that calls controlChanged, computes in updatePalette (skipUpdate, then
/// emitPalette) and reads its settings with DialogSettingsReader.
class PaletteDialog : public SettingsDialog
{
    Q_OBJECT

public:
    /// A dialog with an empty selection and no "Selected only" box; no context-help button.
    explicit PaletteDialog(QWidget* parent);
    /// As above, working on a copy of selection.
    PaletteDialog(QWidget* parent, const std::set<int>& selection);

    /// Whether the proposal re-colours the image during the preview and becomes the current
    /// palette on accept.
    virtual bool adaptsImage();
    /// Recomputes the proposal and emits it once; without force nothing happens while settings
    /// are being applied.
    virtual void updatePalette(bool force) = 0;
    /// For a proposal that reorders the entries instead of re-colouring them (adaptsImage false):
    /// the new index of each entry of the starting palette, through which the runner remaps the
    /// image's indices on accept. Empty (the base's answer): the image keeps its indices.
    virtual std::vector<int> imageIndexMapping() const;

signals:
    /// The proposed palette; receivers copy what they keep.
    void paletteChanged(const Palette<unsigned int>& palette);

protected:
    /// Adds the 40 × 10 pixel spacer that stands between main controls.
    static void addSpacer(QVBoxLayout* layout);
    /// Adds the unchecked "Selected only" box, enabled only with a selection, and returns it.
    QCheckBox* addSelectedOnlyBox(QVBoxLayout* layout);
    /// Adds a grid of label and combo (taken over), the combo's column stretching.
    void addComboRow(QVBoxLayout* layout, const QString& label, QComboBox* combo);
    /// Adds a row of label, colour button (32 by 32 pixels, showing the empty icon until its first
    /// setColor) and stretch, and returns the button.
    ColorPushButton* addColorRow(QBoxLayout* layout, const QString& label, const QColor& color);
    /// A QColor as palette colour: each 8-bit channel × 256, alpha 65535.
    static RGBAColor<unsigned int> paletteColor(const QColor& color);
    /// Lets the user choose *color (shown on button) in a colour dialog; the proposal follows every
    /// colour the dialog shows. Accepted: the chosen colour stays and the store's entry is marked
    /// changed; cancelled: the colour before comes back. Either way the proposal is recomputed.
    void chooseColor(QColor* color, ColorPushButton* button);
    /// Takes shown as *color, shows it on button and recomputes.
    void takeColor(QColor* color, ColorPushButton* button, const QColor& shown);
    /// Adds OK and Cancel, sets the layout, fixes the size (width 0: the layout's own size) and
    /// restores the last settings; the last call of a subclass constructor.
    void finishLayout(QVBoxLayout* layout, int width = 320);

    /// The indices a manipulation is limited to: the selection when "Selected only" is checked,
    /// else an empty set (every entry).
    const std::set<int>& activeSelection() const;
    /// "sel_only" as written to the settings: 1 when the box is checked, else 0.
    int selectedOnlyValue() const;
    /// Checks the box exactly when value is 1; without a box nothing happens.
    void setSelectedOnlyValue(int value);

    /// True when updatePalette(force) must return at once (settings are being applied).
    bool skipUpdate(bool force) const;
    /// Emits the proposal and remembers the settings it was computed from.
    void emitPalette(const Palette<unsigned int>& palette);
    /// For every control change: recomputes and marks the store's entry as changed, unless the
    /// controls still hold the values of the last proposal (a repeated signal of one change).
    void controlChanged();

    QCheckBox* m_selectedOnlyBox
        = nullptr; ///< "Selected only"; owned through Qt's parent chain; null when none
    std::set<int> m_selection; ///< palette indices the dialog may restrict itself to; fixed

private:
    QString m_lastInputs; ///< getSettingsString() of the last emitted proposal; null before the first
};
