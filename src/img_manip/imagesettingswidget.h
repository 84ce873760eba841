#pragma once

#include "img_manip/palettesource.h"
#include "model/palette.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

class DialogSettingsReader;
class PaletteDB;
class QComboBox;
class QLineEdit;
class VexilloraPrompts;

/// What the settings widgets of the image dialogs share: the palette combo with the collection
/// and file choosers, the optional destination extension and folder, and the settings lines of
/// the palette choice.
class ImageSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    /// The widget's settings as "key:value" lines.
    virtual QString getSettingsString() const = 0;
    /// Sets the controls from pairs without emitting any signal; false, controls untouched, when a
    /// value is refused.
    virtual bool applySettings(const std::vector<std::pair<QString, QString>>& settings) = 0;

    /// The extension combo's text; meaningful only when the widget was built with one.
    QString getDestExtension() const;
    /// The destination folder's text; meaningful only when the widget was built with one.
    QString getDestFolder() const;
    /// Runs the file dialogs and the collection browser through prompts (lent); null: Qt's own.
    void setPrompts(VexilloraPrompts* prompts);

    /// Shows the palette-source errors of an engine the widget built in one critical box
    /// "Could not build converter" through prompts (null: Qt's own).
    static void reportErrors(VexilloraPrompts* prompts, QWidget* parent, const PaletteSourceErrors& errors);

signals:
    /// The palette method (palette combo index) changed, or the chosen name of a palette did.
    void paletteMethodChanged(int index);

public slots:
    /// Shows the panel of palette method index and emits paletteMethodChanged.
    void setPaletteMethod(int index);
    /// Lets the user pick a palette of the collection for the collection line edit.
    void browseDB();
    /// Lets the user pick a palette file for the file line edit.
    void chooseFile();
    /// Lets the user pick the destination folder.
    void chooseDestFolder();
    /// A name was edited: the palette method counts as changed.
    void setTextChanged();

protected:
    /// The palette choice as read from settings.
    struct PaletteChoice {
        int method = 0; ///< palette combo index
        QString collectionName; ///< collection line edit
        QString fileName; ///< file line edit
    };

    /// collection is lent, palette copied; the extension combo (of the formats the program writes)
    /// and the folder row exist only when asked for.
    ImageSettingsWidget(QWidget* parent, PaletteDB* collection, const Palette<unsigned int>& palette,
        bool withExtension, bool withFolder);

    /// Shows the panel that belongs to palette method index and hides the others.
    virtual void showPalettePanel(int index) = 0;

    /// "Grayscale", "Extended grayscale" and "Last palette" (or "Current palette"): the first
    /// methods of every palette combo.
    static QStringList firstPaletteItems(bool currentPaletteLabel);
    /// "From DB" and "From file".
    static QStringList namedPaletteItems();
    /// Creates the palette combo with items, wired to setPaletteMethod.
    QComboBox* createPaletteCombo(const QStringList& items);
    /// The collection row: browse button and name line edit.
    QWidget* createCollectionRow();
    /// The file row: open button and file name line edit.
    QWidget* createFileRow();
    /// The destination extension combo; null when the widget has none.
    QComboBox* extensionCombo() const { return m_extensionCombo; }
    /// How many destination extensions the settings lines number, writable here or not.
    static int extensionCount();
    /// The chosen extension's number among all of them, for the settings lines; 0 without a combo.
    int destExtensionIndex() const;
    /// Chooses the extension of that number; one that cannot be written here keeps the choice.
    void setDestExtensionIndex(int index);
    /// The destination folder row; null when the widget has none.
    QWidget* folderRow() const { return m_folderRow; }
    /// Sets the destination folder's text; nothing without a folder row.
    void setDestFolder(const QString& folder);

    /// "palette", "db_palette" and "file_palette" lines.
    QString paletteSettingsLines() const;
    /// Reads the palette choice. A method outside the combo's list refuses the text when the combo
    /// lists every method of the shared settings id; otherwise it is the other dialog's and gives 0.
    PaletteChoice readPaletteChoice(DialogSettingsReader& reader, bool listsEveryMethod) const;
    /// Sets the palette combo and the two names and shows the method's panel, emitting nothing.
    void setPaletteChoice(const PaletteChoice& choice);
    /// The controls applySettings sets, for blocking their signals.
    std::vector<QWidget*> paletteControls() const;

    PaletteDB* m_collection; ///< lent, not owned
    const Palette<unsigned int> m_palette; ///< the "Last palette" (or "Current palette"), a copy
    QComboBox* m_paletteCombo = nullptr; ///< owned through Qt's parent chain
    QLineEdit* m_collectionEdit = nullptr; ///< collection palette name; owned through Qt's parent chain
    QLineEdit* m_fileEdit = nullptr; ///< palette file name; owned through Qt's parent chain

private:
    QWidget* createChooserRow(const QString& icon, void (ImageSettingsWidget::*choose)(), QLineEdit** edit);

    QComboBox* m_extensionCombo = nullptr; ///< null unless asked for; owned through Qt's parent chain
    QWidget* m_folderRow = nullptr; ///< null unless asked for; owned through Qt's parent chain
    QLineEdit* m_folderEdit = nullptr; ///< inside m_folderRow
    VexilloraPrompts* m_prompts = nullptr; ///< lent; null: Qt's own dialogs
};
