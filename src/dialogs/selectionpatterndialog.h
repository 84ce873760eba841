#pragma once

#include "dialogs/settingsdialog.h"
#include "model/palette.h"

#include <set>

class QCheckBox;
class QSpinBox;
class QSqlDatabase;

/// Selects palette entries by a repeating pattern: runs of "Set number" entries separated by
/// "Skip number" entries within an index range, reported after every change for a live preview.
class SelectionPatternDialog : public SettingsDialog
{
    Q_OBJECT

public:
    /// Builds the dialog for palette (only its size is kept); the end index goes up to maximumPaletteSize.
    SelectionPatternDialog(
        QWidget* parent, QSqlDatabase* db, const Palette<unsigned int>& palette, int maximumPaletteSize);

    /// The indices the current settings select.
    std::set<int> computeSelection() const;

    /// "selectionpattern".
    QString getSettingsID() const override;
    /// "start_index", "end_index", "full_palette", "set_number" and "skip_number" lines.
    QString getSettingsString() const override;
    /// Takes the five keys; refuses the whole text at a value that is no integer.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

signals:
    /// The selection of the current settings; emitted after every change.
    void selectionChanged(const std::set<int>& selected);

private slots:
    /// Reports the selection after a change of any control.
    void setParam(int param);
    /// Applies the store's first entry.
    void reset();

private:
    QSpinBox* m_beginIndex; ///< first index of the range; owned by the dialog
    QSpinBox* m_endIndex; ///< last index of the range, inclusive; owned by the dialog
    QSpinBox* m_setNumber; ///< length of each selected run; owned by the dialog
    QSpinBox* m_skipNumber; ///< length of each gap between runs; owned by the dialog
    QCheckBox* m_fullPalette; ///< the range ends at the palette's last entry; owned by the dialog
    int m_paletteSize; ///< entries of the palette the dialog was built for
};
