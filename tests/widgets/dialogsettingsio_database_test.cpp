// Named presets in the settings table: save, rename and remove as the user
// does them, checked by reading the database file with the sqlite3 tool.

#include "dialogsettingsiofixture.h"

#include <QMetaObject>

using namespace widgetstest;

namespace
{

// The settings text a dialog writes when nothing has been changed: one "key:value" line per
// setting in the order color, opacity, sel_only, each ending in a newline. The saved rows below
// are expected to hold exactly this.
const QString VALS = QStringLiteral("color:#000000\nopacity:50\nsel_only:0\n");
// A row of another dialog id, with fields in the order id, version, name, vals. Its name equals
// the last save case's name, so saving that name must still work. Every operation below is
// expected to leave this row in place.
const Row FOREIGN { "other_dialog", "2.0.0", "shared name", "opacity:99\n" };

class DialogSettingsDatabase : public SettingsStoreTest
{
protected:
    /// Selects the combo entry with this text, which applies it.
    void select(FakeSettingsDialog& dialog, const QString& name)
    {
        // An exact, case-sensitive match only. Index 0 is the empty current-state entry and -1
        // means not found, so requiring an index above 0 rejects both.
        const int index = comboOf(dialog.store())->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_GT(index, 0) << name.toStdString();
        comboOf(dialog.store())->setCurrentIndex(index);
    }

    /// Opens the database again so that every write fails.
    void reopenReadOnly()
    {
        // Connect options only take effect when the connection opens, so it is closed first. Reads
        // still work, so the dialog still lists the existing rows.
        m_db.close();
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ASSERT_TRUE(m_db.open());
    }

    // Requires that exactly one message box was asked since the prompts were last cleared, and
    // that it is a critical box with these texts. Text prompts do not count, while question boxes
    // do, as in the removal check further down.
    void expectOneMessage(const QString& title, const QString& text)
    {
        const auto messages = m_prompts.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, QMessageBox::Critical);
        EXPECT_EQ(messages[0].title, title);
        EXPECT_EQ(messages[0].text, text);
    }
};

// One name pair per case: the trace label, the name answered when saving, and the name answered
// when renaming.
struct NameCase {
    const char* name;
    QString saved;
    QString renamed;
};

TEST_F(DialogSettingsDatabase, SaveRenameRemoveLeaveExactlyTheExpectedRows)
{
    // Each name would change meaning if it were spliced into SQL text or handed to QString::arg,
    // or it depends on the encoding. The rows checked below must still hold it byte for byte.
    const NameCase cases[] = {
        { "plain", "Warm", "Cold" },
        { "quotes and SQL", R"(O'Brien "x"; DROP TABLE settings;--)",
            R"(x'); DELETE FROM settings WHERE ('1'='1)" },
        { "placeholders", "100%1 %2", "%2%1" },
        { "non-ASCII", QStringLiteral("Grüße ✓"), QStringLiteral("Ελληνικά") },
        { "same name as another dialog's row", "shared name", "also shared" },
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a table that holds only the foreign row and from an empty prompt
        // log, so the single-message check at the end counts only this case's prompts.
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
        insertRow(FOREIGN);
        m_prompts.asked.clear();
        // One predefined preset, so the list always ends in "Predefined #1" after the database
        // rows.
        FakeSettingsDialog dialog(&m_db, 1, {}, &m_prompts);

        // Answers are queued before the click; the prompt the button opens takes the front answer.
        m_prompts.textAnswers.push_back(c.saved);
        buttonOf(dialog.store(), "Save to DB")->click();
        // The rows are read by the external sqlite3 tool, so this checks what was written to the
        // file, not what this connection alone sees.
        EXPECT_EQ(rowsBySqlite3(), (std::vector<Row> { FOREIGN, { TEST_ID, "2.0.0", c.saved, VALS } }));
        EXPECT_EQ(entriesOf(dialog.store()), (QStringList { "", c.saved, "Predefined #1" }));
        // Saving adds the name to the list, but the combo stays on the current-state entry.
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
        // readFromDB gives the header line (dialog id and version) followed by the stored values.
        EXPECT_EQ(dialog.store()->readFromDB(c.saved), TEST_ID + " 2.0.0\n" + VALS);

        dialog.change("opacity", "10");
        // After the opacity change the dialog is on entry 0. Selecting the saved row applies its
        // stored value again, 50 instead of 10.
        select(dialog, c.saved);
        EXPECT_EQ(dialog.value("opacity"), "50");
        m_prompts.textAnswers.push_back(c.renamed);
        // Rename acts on the selected entry, which the select call above has just set.
        buttonOf(dialog.store(), "Rename in DB")->click();
        EXPECT_EQ(rowsBySqlite3(), (std::vector<Row> { FOREIGN, { TEST_ID, "2.0.0", c.renamed, VALS } }));
        // The old name is gone, so the first entry, the renamed row, is shown and applied.
        EXPECT_EQ(entriesOf(dialog.store()), (QStringList { "", c.renamed, "Predefined #1" }));
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 1);

        // Yes answers the removal question the button asks before deleting.
        m_prompts.buttonAnswers.push_back(QMessageBox::Yes);
        buttonOf(dialog.store(), "Remove from DB")->click();
        EXPECT_EQ(rowsBySqlite3(), std::vector<Row> { FOREIGN });
        EXPECT_EQ(entriesOf(dialog.store()), (QStringList { "", "Predefined #1" }));
        // Now the preset is the first entry and is applied.
        EXPECT_EQ(dialog.value("opacity"), "25");

        // The operations must not leave any other table behind in the file.
        EXPECT_EQ(tablesBySqlite3(), "settings");
        EXPECT_TRUE(m_prompts.messages().size() == 1u) << "only the removal question";
    }
}

TEST_F(DialogSettingsDatabase, AsksWithTheProgramsTexts)
{
    // Rename and remove act on the selected entry, so a row has to exist for the select further
    // down.
    insertRow({ TEST_ID, "2.0.0", "Warm", VALS });
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    // No answer at all stands for a cancelled text prompt.
    m_prompts.textAnswers.push_back(std::nullopt);
    buttonOf(dialog.store(), "Save to DB")->click();
    select(dialog, "Warm");
    m_prompts.textAnswers.push_back(std::nullopt);
    buttonOf(dialog.store(), "Rename in DB")->click();
    m_prompts.buttonAnswers.push_back(QMessageBox::No);
    buttonOf(dialog.store(), "Remove from DB")->click();

    // Three prompts in order: save text, rename text, removal question. The dir field carries a
    // text prompt's default text.
    ASSERT_EQ(m_prompts.asked.size(), 3u);
    const Prompt& save = m_prompts.asked[0];
    EXPECT_EQ(save.kind, "text");
    EXPECT_EQ(save.title, "Save settings to DB as...");
    EXPECT_EQ(save.text, "Name:");
    EXPECT_EQ(save.dir, ""); // the default text
    // The prompts are parented to the store widget.
    EXPECT_EQ(save.parent, dialog.store());
    const Prompt& rename = m_prompts.asked[1];
    EXPECT_EQ(rename.kind, "text");
    EXPECT_EQ(rename.title, "Rename settings...");
    EXPECT_EQ(rename.text, "Name:");
    EXPECT_EQ(rename.dir, "");
    const Prompt& remove = m_prompts.asked[2];
    EXPECT_EQ(remove.kind, "message");
    EXPECT_EQ(remove.icon, QMessageBox::Question);
    EXPECT_EQ(remove.title, "Remove from DB?");
    EXPECT_EQ(remove.text, "Shall the selected setting be really removed?");
    EXPECT_EQ(remove.buttons, QMessageBox::Yes | QMessageBox::No);

    // Cancelled, cancelled and answered No: the row is untouched.
    EXPECT_EQ(rowsBySqlite3(), (std::vector<Row> { { TEST_ID, "2.0.0", "Warm", VALS } }));
}

TEST_F(DialogSettingsDatabase, EmptyNameStoresNothing)
{
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    // An empty name is handled like a cancel: no row and no error box.
    m_prompts.textAnswers.push_back(QString());
    buttonOf(dialog.store(), "Save to DB")->click();
    EXPECT_TRUE(rowsBySqlite3().empty());
    EXPECT_TRUE(m_prompts.messages().empty());
}

TEST_F(DialogSettingsDatabase, SavingRefusesANameThisDialogAlreadyHas)
{
    // Names clash only within one dialog id. The second insert gives the other dialog the name
    // used further down.
    insertRow({ TEST_ID, "2.0.0", "Warm", "opacity:1\n" });
    insertRow(FOREIGN);
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    m_prompts.textAnswers.push_back(QStringLiteral("Warm"));
    buttonOf(dialog.store(), "Save to DB")->click();
    expectOneMessage("Could not save", "Could not save Warm to database.\nName already exists.");
    // The refused save leaves the existing row's values as they were, not replaced by VALS.
    EXPECT_EQ(rowsBySqlite3(), (std::vector<Row> { { TEST_ID, "2.0.0", "Warm", "opacity:1\n" }, FOREIGN }));

    // Another dialog's name is free for this one.
    m_prompts.asked.clear();
    // Element 2 of a Row is its name.
    m_prompts.textAnswers.push_back(FOREIGN[2]);
    buttonOf(dialog.store(), "Save to DB")->click();
    EXPECT_TRUE(m_prompts.messages().empty());
    EXPECT_EQ(rowsBySqlite3().size(), 3u);
    // The new row is appended last and holds the dialog's current values.
    EXPECT_EQ(rowsBySqlite3().back(), (Row { TEST_ID, "2.0.0", FOREIGN[2], VALS }));
}

TEST_F(DialogSettingsDatabase, RenameRefusals)
{
    struct Case {
        const char* name;
        QString current;
        QString target;
        bool removeCurrentFirst;
        QString title;
        QString text;
    };
    // Both names contain %1 and %2, so the expected texts show that the names are put into the
    // message without being substituted a second time.
    const Case cases[] = {
        { "destination exists", "a%2b", "c%1d", false, "Could not rename",
            "Unable to rename a%2b.\nDestination name c%1d already exists." },
        { "entry vanished meanwhile", "a%2b", "fresh", true, "Could not rename",
            "Unable to rename a%2b.\nThe entry was not found in the database." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
        insertRow({ TEST_ID, "2.0.0", "a%2b", "opacity:1\n" });
        insertRow({ TEST_ID, "2.0.0", "c%1d", "opacity:2\n" });
        // Snapshot taken before the dialog is built, compared after a refused rename.
        const auto before = rowsBySqlite3();
        m_prompts.asked.clear();
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        select(dialog, c.current);
        if (c.removeCurrentFirst)
            QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings WHERE name = 'a%2b'"));
        m_prompts.textAnswers.push_back(c.target);
        buttonOf(dialog.store(), "Rename in DB")->click();
        expectOneMessage(c.title, c.text);
        // In the vanished case the snapshot still holds the deleted row, so the comparison only
        // applies to the other case.
        if (!c.removeCurrentFirst) {
            EXPECT_EQ(rowsBySqlite3(), before);
        }
    }
}

TEST_F(DialogSettingsDatabase, RemovingAnEntryThatIsNotInTheDatabaseIsReported)
{
    // With one preset and no rows, entry 1 is "Predefined #1".
    FakeSettingsDialog dialog(&m_db, 1, {}, &m_prompts);
    comboOf(dialog.store())->setCurrentIndex(1);
    m_prompts.buttonAnswers.push_back(QMessageBox::Yes);
    // The remove button is disabled while a preset is loaded, so the slot is called by name
    // instead. The first message is the removal question and the second is the error.
    ASSERT_TRUE(QMetaObject::invokeMethod(dialog.store(), "removeDB"));
    const auto messages = m_prompts.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].title, "Could not remove");
    EXPECT_EQ(messages[1].text, "Unable to remove Predefined #1.\nThe entry was not found in the database.");
}

TEST_F(DialogSettingsDatabase, WriteFailuresAreReportedAndChangeNothing)
{
    insertRow({ TEST_ID, "2.0.0", "Warm", "opacity:1\n" });
    // Every write fails from here on while reads still work, so the dialog lists "Warm" and each
    // action reaches its write.
    reopenReadOnly();
    const auto before = rowsBySqlite3();
    struct Case {
        const char* name;
        const char* button;
        bool selectWarm;
        std::optional<QString> textAnswer;
        QString title;
        QString text;
    };
    const Case cases[] = {
        { "save", "Save to DB", false, QStringLiteral("Cold"), "Could not save",
            "Unable to save Cold to database." },
        { "rename", "Rename in DB", true, QStringLiteral("Cold"), "Could not rename DB settings",
            "Unable to rename Cold." },
        { "remove", "Remove from DB", true, std::nullopt, "Could not remove", "Unable to remove Warm." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_prompts.asked.clear();
        // A fresh dialog per case, so each list check starts from what the database shows.
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        if (c.selectWarm)
            select(dialog, "Warm");
        // Save and rename ask for a name; remove asks a yes/no question instead.
        if (c.textAnswer)
            m_prompts.textAnswers.push_back(*c.textAnswer);
        else
            m_prompts.buttonAnswers.push_back(QMessageBox::Yes);
        buttonOf(dialog.store(), c.button)->click();
        const auto messages = m_prompts.messages();
        ASSERT_FALSE(messages.empty());
        // The last message is the error; for remove it comes after the question.
        EXPECT_EQ(messages.back().icon, QMessageBox::Critical);
        EXPECT_EQ(messages.back().title, c.title);
        EXPECT_EQ(messages.back().text, c.text);
        EXPECT_EQ(rowsBySqlite3(), before);
        EXPECT_EQ(entriesOf(dialog.store()), (QStringList { "", "Warm" }));
    }
}

TEST_F(DialogSettingsDatabase, DatabaseThatIsNotOpenFailsEverySave)
{
    // The sqlite3 tool reads the file directly, so the row check below still works with this
    // connection closed.
    m_db.close();
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    m_prompts.textAnswers.push_back(QStringLiteral("Warm"));
    buttonOf(dialog.store(), "Save to DB")->click();
    expectOneMessage("Could not save", "Unable to save Warm to database.");
    EXPECT_TRUE(rowsBySqlite3().empty());
}

} // namespace
