// The store's combo box: entry order, applying database and predefined
// presets, button states and restoring the last settings.

#include "dialogsettingsiofixture.h"

#include <QLabel>

#include <functional>
#include <memory>

using namespace widgetstest;

namespace
{

using Buttons = std::array<bool, 3>; // Save to DB, Remove from DB, Rename in DB
// Only saving is possible while the current state is shown.
constexpr Buttons NOTHING_LOADED { true, false, false };
// A database entry can be removed or renamed but not saved again.
constexpr Buttons DB_ENTRY_LOADED { false, true, true };
// Predefined presets can be neither saved, removed nor renamed.
constexpr Buttons PRESET_LOADED { false, false, false };

class DialogSettingsPresets : public SettingsStoreTest
{
protected:
    /// Two rows of the test dialog around a row of another dialog.
    void insertTwoRows()
    {
        insertRow({ TEST_ID, "2.0.0", "first", "color:#111111\nopacity:11\nsel_only:0\n" });
        // This row sits between the test dialog's two rows and must not show up in its list.
        insertRow({ "other_dialog", "2.0.0", "foreign", "opacity:99\n" });
        insertRow({ TEST_ID, "2.0.0", "second", "color:#222222\nopacity:22\nsel_only:1\n" });
    }
};

TEST_F(DialogSettingsPresets, BuildsButtonsLabelAndLine)
{
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    DialogSettingsIO* store = dialog.store();
    // Tooltips in the order the buttons are created, which is the order findChildren returns them
    // in.
    const QStringList tips { "Save to DB", "Remove from DB", "Rename in DB", "Reload DB", "Read from file",
        "Save to file" };
    const auto buttons = store->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), tips.size());
    for (int i = 0; i < tips.size(); ++i) {
        SCOPED_TRACE(tips[i].toStdString());
        EXPECT_EQ(buttons[i]->toolTip(), tips[i]);
        EXPECT_TRUE(buttons[i]->text().isEmpty());
        // Fixed at 16×16 and without text: the buttons carry only icons.
        EXPECT_EQ(buttons[i]->minimumSize(), QSize(16, 16));
        EXPECT_EQ(buttons[i]->maximumSize(), QSize(16, 16));
        // Until the first update every button is enabled.
        EXPECT_TRUE(buttons[i]->isEnabled());
    }
    ASSERT_NE(store->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(store->findChild<QLabel*>()->text(), "Stored settings:");

    // createLine returns a new frame with no parent, which the caller owns.
    std::unique_ptr<QFrame> line(DialogSettingsIO::createLine());
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(line->lineWidth(), 1);
}

TEST_F(DialogSettingsPresets, ListsCurrentStateRowsOfThisDialogThenPresets)
{
    insertTwoRows();
    struct Case {
        const char* name;
        int presets;
        std::vector<QString> names;
        QStringList entries;
    };
    // Entries run: the empty current state, this dialog's rows in insertion order, then presets.
    // Presets that have no name fall back to "Predefined #n", numbered by position.
    const Case cases[] = {
        { "no presets", 0, {}, { "", "first", "second" } },
        { "unnamed presets", 3, {},
            { "", "first", "second", "Predefined #1", "Predefined #2", "Predefined #3" } },
        { "fewer names than presets", 3, { "Ice", "Dusk" },
            { "", "first", "second", "Ice", "Dusk", "Predefined #3" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSettingsDialog dialog(&m_db, c.presets, c.names, &m_prompts);
        EXPECT_EQ(entriesOf(dialog.store()), c.entries);
        // Filling the list applies nothing.
        EXPECT_TRUE(dialog.received.empty());
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
    }
}

TEST_F(DialogSettingsPresets, AppliesEachEntryFromItsSource)
{
    insertTwoRows();
    FakeSettingsDialog dialog(&m_db, 3, {}, &m_prompts);
    struct Case {
        const char* name;
        int index;
        QString color;
        QString opacity;
        Buttons buttons;
    };
    // With two rows and three presets, entry 3 is preset 1 and entry 4 is preset 2.
    const Case cases[] = {
        { "database row 1", 1, "#111111", "11", DB_ENTRY_LOADED },
        { "database row 2", 2, "#222222", "22", DB_ENTRY_LOADED },
        { "entry 3 is preset 1", 3, "#acf9ff", "25", PRESET_LOADED },
        { "preset with CR LF lines", 4, "#102030", "60", PRESET_LOADED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        comboOf(dialog.store())->setCurrentIndex(c.index);
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), c.index);
        EXPECT_EQ(dialog.value("color"), c.color);
        EXPECT_EQ(dialog.value("opacity"), c.opacity);
        EXPECT_EQ(dbButtonsOf(dialog.store()), c.buttons);
        // Whatever the source, the first pair handed to the dialog is the version with an empty
        // value.
        EXPECT_EQ(dialog.received.back().front(), std::make_pair(QStringLiteral("2.0.0"), QString()));
    }
}

TEST_F(DialogSettingsPresets, ControlChangeShowsTheCurrentStateButApplyingDoesNot)
{
    insertTwoRows();
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    comboOf(dialog.store())->setCurrentIndex(2);
    // The fake dialog calls settingsChanged while it applies; the entry stays.
    EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 2);
    EXPECT_EQ(dbButtonsOf(dialog.store()), DB_ENTRY_LOADED);

    // Count of applications so far, so the check below shows that moving to entry 0 triggered
    // none.
    const size_t applied = dialog.received.size();
    dialog.change("opacity", "70");
    // A change made in the dialog moves the combo to the current state and sets the buttons to
    // match.
    EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
    EXPECT_EQ(dbButtonsOf(dialog.store()), NOTHING_LOADED);
    EXPECT_EQ(dialog.received.size(), applied); // entry 0 applies nothing
    EXPECT_EQ(dialog.value("opacity"), "70");
}

TEST_F(DialogSettingsPresets, PresetThatFailsToApplyReturnsToTheCurrentState)
{
    insertRow({ TEST_ID, "2.0.0", "broken row", "opacity:not a number\n" });
    insertRow({ TEST_ID, "2.0.0", "good row", "opacity:12\n" });
    FakeSettingsDialog dialog(&m_db, 3, {}, &m_prompts);
    struct Case {
        const char* name;
        int index;
    };
    // Entries: "", broken row, good row, preset 1..3; preset 3 holds a bad value.
    const Case cases[] = { { "database row the dialog refuses", 1 }, { "preset the dialog refuses", 5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from the good row sets a known opacity of 12, which each refused entry must
        // leave unchanged.
        comboOf(dialog.store())->setCurrentIndex(2);
        ASSERT_EQ(dialog.value("opacity"), "12");
        comboOf(dialog.store())->setCurrentIndex(c.index);
        // A refused entry sends the combo back to the current state rather than keeping the failed
        // entry shown.
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
        EXPECT_EQ(dbButtonsOf(dialog.store()), NOTHING_LOADED);
        EXPECT_EQ(dialog.value("opacity"), "12");
    }
}

TEST_F(DialogSettingsPresets, MissingPresetResourceIsRejected)
{
    // Preset 4 of the test id has no resource.
    FakeSettingsDialog dialog(&m_db, 4, {}, &m_prompts);
    // With four presets and no rows, entry 4 is preset 4. Starting from entry 1 makes the switch
    // to 4 a real index change.
    comboOf(dialog.store())->setCurrentIndex(1);
    const size_t applied = dialog.received.size();
    comboOf(dialog.store())->setCurrentIndex(4);
    EXPECT_EQ(dialog.received.size(), applied);
    EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
    // A missing resource is refused without any message box.
    EXPECT_TRUE(m_prompts.asked.empty());
}

TEST_F(DialogSettingsPresets, IndexBelowOneOrPastTheListIsIgnored)
{
    insertTwoRows();
    FakeSettingsDialog dialog(&m_db, 3, {}, &m_prompts);
    comboOf(dialog.store())->setCurrentIndex(1);
    const size_t applied = dialog.received.size();
    // Entries run 0 to 5 here, so 6 and above are past the end. Entry 0 is the current state,
    // which applies nothing. The slot is called directly because the combo never emits these
    // values.
    for (const int index : { -1, 0, 6, 7, 1000 }) {
        SCOPED_TRACE(index);
        // Each call must change neither the applied values, the shown entry nor the buttons.
        dialog.store()->presetIndexChanged(index);
        EXPECT_EQ(dialog.received.size(), applied);
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 1);
        EXPECT_EQ(dbButtonsOf(dialog.store()), DB_ENTRY_LOADED);
    }
}

TEST_F(DialogSettingsPresets, LoadFirstEntryAppliesEntryOneEvenWhenShown)
{
    insertTwoRows();
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    // Entry 1 is the first database row, "first", with opacity 11.
    dialog.store()->loadFirstEntry();
    ASSERT_EQ(dialog.received.size(), 1u);
    EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 1);
    EXPECT_EQ(dialog.value("opacity"), "11");

    // Entry 1 is still shown; loading it again must not depend on a change signal.
    dialog.values[1].second = QStringLiteral("5");
    dialog.store()->loadFirstEntry();
    // A second application, although the combo index did not change.
    EXPECT_EQ(dialog.received.size(), 2u);
    EXPECT_EQ(dialog.value("opacity"), "11");
}

TEST_F(DialogSettingsPresets, NothingToLoadAppliesNothing)
{
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    // With no rows and no presets only the current-state entry exists, so neither call has
    // anything to apply.
    dialog.store()->loadFirstEntry();
    dialog.store()->restoreLastSettings();
    EXPECT_TRUE(dialog.received.empty());
    EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
    EXPECT_EQ(entriesOf(dialog.store()), QStringList { "" });
}

TEST_F(DialogSettingsPresets, FirstOpeningLoadsTheFirstEntry)
{
    struct Case {
        const char* name;
        bool rows;
        int presets;
        QString opacity;
        Buttons buttons;
    };
    // With no last settings stored, restoring loads entry 1: the first database row (opacity 11)
    // or, without rows, preset 1 (opacity 25).
    const Case cases[] = {
        { "database row first", true, 3, "11", DB_ENTRY_LOADED },
        { "preset when there are no rows", false, 3, "25", PRESET_LOADED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
        if (c.rows)
            insertTwoRows();
        FakeSettingsDialog dialog(&m_db, c.presets, {}, &m_prompts);
        dialog.store()->restoreLastSettings();
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 1);
        EXPECT_EQ(dialog.value("opacity"), c.opacity);
        EXPECT_EQ(dbButtonsOf(dialog.store()), c.buttons);
    }
}

TEST_F(DialogSettingsPresets, StoresAndRestoresTheCurrentState)
{
    insertTwoRows();
    {
        FakeSettingsDialog dialog(&m_db, 3, {}, &m_prompts);
        dialog.store()->restoreLastSettings();
        // The changes move the dialog to the current state, so the stored preset name below is
        // empty.
        dialog.change("opacity", "77");
        dialog.change("color", "#abcdef");
        dialog.storeLastSettings();
    }
    QSettings settings;
    // Three keys built from the dialog id hold the settings text, the version and the shown
    // entry's name.
    EXPECT_EQ(
        settings.value("dialog_vxtest_tint_settings").toString(), "color:#abcdef\nopacity:77\nsel_only:0\n");
    EXPECT_EQ(settings.value("dialog_vxtest_tint_version").toString(), "2.0.0");
    EXPECT_EQ(settings.value("dialog_vxtest_tint_preset").toString(), "");

    FakeSettingsDialog reopened(&m_db, 3, {}, &m_prompts);
    reopened.store()->restoreLastSettings();
    // An empty preset name restores the stored text and stays on entry 0.
    EXPECT_EQ(comboOf(reopened.store())->currentIndex(), 0);
    EXPECT_EQ(reopened.value("opacity"), "77");
    EXPECT_EQ(reopened.value("color"), "#abcdef");
    EXPECT_EQ(dbButtonsOf(reopened.store()), NOTHING_LOADED);
}

TEST_F(DialogSettingsPresets, ReselectsTheStoredEntryAndAppliesItFromItsSource)
{
    insertTwoRows();
    struct Case {
        const char* name;
        int index;
        QString opacity; // from the entry's source, not from QSettings
        Buttons buttons;
    };
    // Entry 4 with two rows and three presets is preset 2, whose opacity is 60.
    const Case cases[] = {
        { "database entry", 2, "22", DB_ENTRY_LOADED },
        { "predefined entry", 4, "60", PRESET_LOADED },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            FakeSettingsDialog dialog(&m_db, 3, {}, &m_prompts);
            comboOf(dialog.store())->setCurrentIndex(c.index);
            // Stores the shown entry's name along with the settings.
            dialog.storeLastSettings();
        }
        // The last settings say otherwise; the entry's own source wins.
        QSettings().setValue("dialog_vxtest_tint_settings", "opacity:1\n");
        FakeSettingsDialog reopened(&m_db, 3, {}, &m_prompts);
        reopened.store()->restoreLastSettings();
        EXPECT_EQ(comboOf(reopened.store())->currentIndex(), c.index);
        EXPECT_EQ(reopened.value("opacity"), c.opacity);
        EXPECT_EQ(dbButtonsOf(reopened.store()), c.buttons);
    }
}

TEST_F(DialogSettingsPresets, RestoringFallsBackToTheStoredTextWhenTheEntryFails)
{
    insertRow({ TEST_ID, "2.0.0", "soon broken", "opacity:40\n" });
    struct Case {
        const char* name;
        QString preset;
    };
    const Case cases[] = {
        { "entry the dialog refuses now", "soon broken" },
        { "preset the dialog refuses", "Predefined #3" },
        { "preset without resource", "Predefined #4" },
        { "entry that is gone", "no such entry" },
    };
    // Only the "soon broken" row exists, so after this every row holds a value the dialog refuses.
    QSqlQuery(m_db).exec(QStringLiteral("UPDATE settings SET vals = 'opacity:forty'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings settings;
        // Each case stores a valid text beside a preset name that cannot be applied. Restoring
        // must then fall back to this text and stay on entry 0.
        settings.setValue("dialog_vxtest_tint_settings", "color:#0000ff\nopacity:33\n");
        settings.setValue("dialog_vxtest_tint_preset", c.preset);
        settings.sync();
        // Four presets, so preset 3, which holds a bad value, and preset 4, which has no resource,
        // are both listed.
        FakeSettingsDialog dialog(&m_db, 4, {}, &m_prompts);
        dialog.store()->restoreLastSettings();
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
        EXPECT_EQ(dialog.value("opacity"), "33");
        EXPECT_EQ(dialog.value("color"), "#0000ff");
        EXPECT_EQ(dbButtonsOf(dialog.store()), NOTHING_LOADED);
    }
}

// Qt's settings writer grows its buffer in small steps, which the address sanitizer's
// copying reallocation makes far too slow for a mebibyte: the settings file is written
// here, in the escapes Qt reads back, and then read by the next QSettings.
void writeLastSettings(const QString& value)
{
    // Setting the key through QSettings first creates the file, so its path is known; the whole
    // file is then replaced below.
    QString fileName;
    {
        QSettings settings;
        settings.setValue("dialog_vxtest_tint_settings", QString());
        settings.sync();
        fileName = settings.fileName();
    }
    QByteArray escaped;
    // At most six bytes per character: a backslash, an "x" and up to four hex digits.
    escaped.reserve(value.size() * 6);
    for (const QChar c : value) {
        // Newlines become \n, characters above 0x7e become \x and their hex code, and everything
        // else is written as its Latin-1 byte.
        if (c == QLatin1Char('\n'))
            escaped += "\\n";
        else if (c.unicode() > 0x7e)
            escaped += "\\x" + QByteArray::number(c.unicode(), 16);
        else
            escaped += c.toLatin1();
    }
    // The file is written in the INI layout QSettings reads, with the key under [General] and the
    // value in quotes.
    vxtest::writeFile(fileName, "[General]\ndialog_vxtest_tint_settings=\"" + escaped + "\"\n");
}

TEST_F(DialogSettingsPresets, TextsPastOneMebibyteAreRefusedFromEverySource)
{
    const QString header = TEST_ID + " 2.0.0\n";
    // Texts of up to this many UTF-8 bytes, header included, are accepted; one byte more is
    // refused.
    constexpr int limit = 1024 * 1024;
    // The settings after the header, so that the whole text takes bytes as UTF-8: an
    // opacity, then a filler.
    enum Filler {
        LONG_LINE, // one line the dialog ignores
        EMPTY_LINES, // a line break for every byte, the costliest text to split
        WIDE_LETTERS, // a line of two-byte letters, shorter in characters than in bytes
    };
    const auto settingsOf = [&](int bytes, Filler filler) {
        QString text = QStringLiteral("opacity:12\n");
        // The size counts the header's UTF-8 bytes too, so header plus settings comes to exactly
        // the given number of bytes.
        const int rest = bytes - header.toUtf8().size() - text.size();
        if (filler == WIDE_LETTERS)
            text += QString(rest / 2, QChar(0xfc)) + QString(rest % 2, QLatin1Char('x'));
        else
            text += QString(rest, QLatin1Char(filler == EMPTY_LINES ? '\n' : 'x'));
        return text;
    };
    struct Source {
        const char* name;
        std::function<void(FakeSettingsDialog&, const QString& settings)> apply;
    };
    const Source sources[] = {
        { "text handed to the store",
            [&](FakeSettingsDialog& dialog, const QString& settings) {
                dialog.applySettingsString(header + settings);
            } },
        { "database row, applied as the first entry",
            [&](FakeSettingsDialog& dialog, const QString& settings) {
                // This row holds only the settings; readFromDB puts the header in front of them.
                insertRow({ TEST_ID, "2.0.0", "big", settings });
                // The row is inserted after the dialog was built, so the list is refreshed before
                // entry 1 is applied.
                dialog.store()->updatePresetList();
                dialog.store()->loadFirstEntry();
            } },
        { "last settings",
            [&](FakeSettingsDialog& dialog, const QString& settings) {
                // Written directly to the settings file, since going through QSettings would be
                // too slow for this size.
                writeLastSettings(settings);
                dialog.store()->restoreLastSettings();
            } },
    };
    const struct {
        const char* name;
        int bytes;
        Filler filler;
        bool taken;
    } sizes[] = {
        { "exactly 1 MiB", limit, LONG_LINE, true },
        { "one byte more", limit + 1, LONG_LINE, false },
        { "one byte more in empty lines", limit + 1, EMPTY_LINES, false },
        { "fewer characters than 1 MiB but more bytes", limit + 1, WIDE_LETTERS, false },
    };
    for (const Source& source : sources) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(source.name) + ", " + size.name);
            // The settings, the table and the dialog are all reset, so each source and size starts
            // from the defaults.
            QSettings().clear();
            QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
            FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
            ASSERT_TRUE(dialog.received.empty());
            source.apply(dialog, settingsOf(size.bytes, size.filler));
            EXPECT_EQ(dialog.received.size(), size.taken ? 1u : 0u);
            // A refused text leaves the default opacity of 50 in place.
            EXPECT_EQ(dialog.value("opacity"), size.taken ? "12" : "50");
        }
    }
}

TEST_F(DialogSettingsPresets, ReloadKeepsTheShownEntryAndReappliesIt)
{
    insertTwoRows();
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    comboOf(dialog.store())->setCurrentIndex(2);
    // Another instance of the dialog changed the row meanwhile.
    QSqlQuery update(m_db);
    // The row is changed through this connection, behind the dialog, which still lists "second"
    // with its old opacity.
    ASSERT_TRUE(update.prepare(QStringLiteral("UPDATE settings SET vals = ? WHERE name = 'second'")));
    update.addBindValue(QStringLiteral("opacity:23\n"));
    ASSERT_TRUE(update.exec());
    buttonOf(dialog.store(), "Reload DB")->click();
    // Reload refreshes the list, keeps the shown entry and applies its new value, 23.
    EXPECT_EQ(comboOf(dialog.store())->currentText(), "second");
    EXPECT_EQ(dialog.value("opacity"), "23");
}

TEST_F(DialogSettingsPresets, ClosedDatabaseListsNoRows)
{
    insertTwoRows();
    m_db.close();
    // A closed connection lists no rows, only the presets.
    FakeSettingsDialog dialog(&m_db, 2, {}, &m_prompts);
    EXPECT_EQ(entriesOf(dialog.store()), (QStringList { "", "Predefined #1", "Predefined #2" }));
    FakeSettingsDialog withoutDatabase(nullptr, 1, {}, &m_prompts);
    EXPECT_EQ(entriesOf(withoutDatabase.store()), (QStringList { "", "Predefined #1" }));
    // Without a database, reading a row gives an empty text.
    EXPECT_EQ(withoutDatabase.store()->readFromDB("first"), "");
}

TEST_F(DialogSettingsPresets, BlockWidgetSignalsCoversEveryWidget)
{
    QComboBox a;
    QComboBox b;
    // Sets the blocked state of every widget in the list, in both directions.
    DialogSettingsIO::blockWidgetSignals(true, { &a, &b });
    EXPECT_TRUE(a.signalsBlocked());
    EXPECT_TRUE(b.signalsBlocked());
    DialogSettingsIO::blockWidgetSignals(false, { &a, &b });
    EXPECT_FALSE(a.signalsBlocked());
    EXPECT_FALSE(b.signalsBlocked());
}

} // namespace
