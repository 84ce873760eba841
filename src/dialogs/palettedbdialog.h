#pragma once

#include "dialogs/palettedialog.h"

#include <vector>

class PaletteDB;
class QComboBox;
class QTableWidget;

/// Picks one palette of the built-in collection: a combo narrows the list to one collection, a
/// table shows each palette by name with a swatch, and the palette of the current row is proposed.
class PaletteDBDialog : public PaletteDialog
{
    Q_OBJECT

public:
    /// Lists the whole collection (lent, never changed) and proposes its first palette.
    PaletteDBDialog(QWidget* parent, const PaletteDB* db);

    /// Emits the palette of the current row; nothing without one.
    void updatePalette(bool force) override;
    /// Copies the palette of the current row into palette; without one palette stays as it was.
    void selectedPalette(Palette<unsigned int>& palette) const;
    /// "palette_db".
    QString getSettingsID() const override;
    /// Empty: the browser keeps no settings.
    QString getSettingsString() const override;
    /// Changes nothing and accepts.
    bool applySettings(std::vector<std::pair<QString, QString>>& settings) override;

public slots:
    /// Lists the palettes of the combo's current collection and proposes the first.
    void setSetSelection(int index);
    /// Proposes the palette of the new current row.
    void cellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
    bool isValidRow(int row) const;

    QComboBox* m_subsetCombo; ///< "all" and the collections; owned through Qt's parent chain
    QTableWidget* m_table; ///< one row per shown palette; owned through Qt's parent chain
    int m_currentRow = 0; ///< row last made current; 0 after every refill
    std::vector<Palette<unsigned int>>
        m_shownPalettes; ///< copies of the listed palettes, in collection order
    const PaletteDB* m_db; ///< lent, never changed
};
