#pragma once

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QComboBox;
class QFrame;
class QPushButton;
class QSqlDatabase;
class VexilloraPrompts;

/// The settings store embedded at the top of every settings-bearing dialog:
/// named presets in the settings database, predefined presets from the
/// resources, text files, and the last settings in QSettings. It never
/// interprets a setting; the dialog does, through DialogSettingsIOParent.
///
/// The dialog-settings text: a header line "<settings id> 2.0.0", then one
/// "key:value" line per setting.
class DialogSettingsIO : public QWidget
{
    Q_OBJECT

public:
    /// The three operations every settings-bearing dialog implements, and the
    /// glue the dialog calls into its store.
    class DialogSettingsIOParent
    {
    public:
        /// The dialog's settings id, lower case with underscores as a rule.
        virtual QString getSettingsID() const = 0;
        /// The dialog's current settings, one "key:value" line with a line feed each.
        virtual QString getSettingsString() const = 0;
        /// Sets the controls from the pairs (the first is the header's version); true when taken.
        virtual bool applySettings(std::vector<std::pair<QString, QString>>& settings) = 0;

        /// Call on every control change: the store then shows entry 0, the current state.
        void settingsChanged();
        /// Writes the last settings to QSettings through the attached store.
        void storeLastSettings();
        /// Sets the flag that tells the dialog its controls are being set from stored settings.
        void setApplying(bool applying);
        /// Parses text and applies it through the attached store; false without a store.
        bool applySettingsString(const QString& text);

    protected:
        ~DialogSettingsIOParent() = default;

        DialogSettingsIO* m_settingsWidget = nullptr; // the embedded store, owned by the dialog's layout
        bool m_applying = false; // true while the store runs applySettings
    };

    /// The settings version written into every header and database row.
    static const QString VERSION;

    /// Builds the store for parent's settings with presetCount predefined presets named "Predefined #n".
    DialogSettingsIO(DialogSettingsIOParent* parent, QSqlDatabase* db, int presetCount);
    /// As above; the first presets take their combo texts from presetNames.
    DialogSettingsIO(DialogSettingsIOParent* parent, QSqlDatabase* db, int presetCount,
        const std::vector<QString>& presetNames);

    /// A sunken horizontal separator line that dialogs put below the store.
    static QFrame* createLine();
    /// Blocks or unblocks the signals of every widget in widgets.
    static void blockWidgetSignals(bool block, const std::vector<QWidget*>& widgets);
    /// Splits at the first colon into untrimmed key and value; without a colon (line trimmed, "").
    static std::pair<QString, QString> splitKeyValue(const QString& line);

    /// Runs message boxes and file and input dialogs through prompts (lent, not owned); null: Qt's own.
    void setPrompts(VexilloraPrompts* prompts);

    /// Applies the settings last accepted, or the first stored entry when there are none.
    void restoreLastSettings();
    /// Writes the current settings, the version and the shown entry's text to QSettings.
    void storeLastSettings();
    /// Selects combo entry 1, applying it again when it is already selected.
    void loadFirstEntry();
    /// Refills the combo from the database and the presets and reselects the shown entry by name.
    void updatePresetList();
    /// Parses a dialog-settings text and hands its pairs to the dialog; false when the id differs, the
    /// dialog refuses, or the text takes more than 1 MiB as UTF-8.
    bool applySettingsString(const QString& text);
    /// The names of this dialog's database rows, in the database's order.
    std::vector<QString> readNamesFromDB();
    /// The settings text of the first row of this dialog named name, or "" when there is none.
    QString readFromDB(const QString& name);
    /// Enables the buttons for the shown entry; without a loaded entry also shows entry 0.
    void updateButtons(bool entryLoaded, bool predefined);
    /// The number (from 1) of the predefined preset the combo shows; 0 when it shows the current
    /// state or a database entry.
    int shownPresetNumber() const;

public slots:
    /// Applies combo entry index; entries below 1 (and outside the combo) are ignored.
    void presetIndexChanged(int index);

private slots:
    /// Stores the current settings under a name the user types.
    void saveDB();
    /// Removes the shown database entry after asking.
    void removeDB();
    /// Renames the shown database entry to a name the user types.
    void renameDB();
    /// Reads the database entries again.
    void reloadDB();
    /// Writes the current settings to a text file the user chooses.
    void exportFile();
    /// Applies the settings of a text file the user chooses.
    void importFile();

private:
    void build();
    QPushButton* addButton(const QString& name, const QString& toolTip, const QString& iconPath);
    /// Applies entry index from its source; true when the dialog took it.
    bool applyEntry(int index);
    int databaseEntryCount() const;
    QString settingsKey(const QString& suffix) const;
    QString lastFolder() const;
    void storeLastFolder(const QString& fileName);
    void critical(const QString& title, const QString& text);
    VexilloraPrompts* prompts();

    DialogSettingsIOParent* m_parent; // the dialog, lent
    QPushButton* m_saveDBButton = nullptr; // child widgets, owned by this store
    QPushButton* m_removeDBButton = nullptr;
    QPushButton* m_renameDBButton = nullptr;
    QPushButton* m_reloadDBButton = nullptr;
    QPushButton* m_saveFileButton = nullptr;
    QPushButton* m_readFileButton = nullptr;
    QSqlDatabase* m_db; // the shared settings database, lent; may be null
    QComboBox* m_combo = nullptr; // child widget
    int m_presetCount; // predefined presets of this settings id
    std::vector<QString> m_presetNames; // combo texts of the first presets; may be shorter or empty
    VexilloraPrompts* m_prompts = nullptr; // lent, not owned; null: Qt's own boxes and dialogs
};
