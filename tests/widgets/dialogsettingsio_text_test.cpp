// The dialog-settings text: splitting key:value lines and reading the header.

#include "dialogsettingsiofixture.h"

using namespace widgetstest;

namespace
{

// One line and the key and value it must split into; name goes to SCOPED_TRACE so a failing row
// names itself.
struct SplitCase {
    const char* name;
    QString line;
    QString key;
    QString value;
};

TEST(DialogSettingsText, SplitsKeyAndValueAtTheFirstColon)
{
    // With a colon, the split falls at the first one and neither side is trimmed, so " key : value
    // " keeps its blanks. Without a colon the whole line is trimmed and becomes the key with an
    // empty value, e.g. " 2.0.0" gives key "2.0.0". A blank-only line gives two empty strings.
    const SplitCase cases[] = {
        { "plain", QStringLiteral("opacity:25"), QStringLiteral("opacity"), QStringLiteral("25") },
        { "value keeps blanks and later colons", QStringLiteral("entry:   <td>:x"), QStringLiteral("entry"),
            QStringLiteral("   <td>:x") },
        { "key keeps its blanks", QStringLiteral(" key : value "), QStringLiteral(" key "),
            QStringLiteral(" value ") },
        { "no colon gives the trimmed line", QStringLiteral("  sel_only  "), QStringLiteral("sel_only"),
            QString() },
        { "version remainder of the header", QStringLiteral(" 2.0.0"), QStringLiteral("2.0.0"), QString() },
        { "empty value", QStringLiteral("color:"), QStringLiteral("color"), QString() },
        { "empty key", QStringLiteral(":#ffffff"), QString(), QStringLiteral("#ffffff") },
        { "empty line", QString(), QString(), QString() },
        { "only blanks", QStringLiteral(" \t "), QString(), QString() },
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [key, value] = DialogSettingsIO::splitKeyValue(c.line);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(value, c.value);
    }
}

// applied is the expected result of applySettingsString; pairs is checked only when that is true.
struct HeaderCase {
    const char* name;
    QString text;
    bool applied;
    Pairs pairs; // what the dialog receives when applied
};

class DialogSettingsHeader : public SettingsStoreTest
{
};

TEST_F(DialogSettingsHeader, HandsThePairsAfterTheIdToTheDialog)
{
    const QString v = QStringLiteral("2.0.0");
    const QString e;
    // The id must open the first non-blank text exactly: same case, then a blank, a tab or the
    // end. The remainder of that line becomes a key with an empty value ahead of the settings.
    // Carriage returns are dropped. An empty line becomes an empty pair, but the final line feed
    // adds none; e.g. "opacity:5\n\n" yields the opacity pair and one empty pair.
    const HeaderCase cases[] = {
        { "well formed", TEST_ID + " 2.0.0\ncolor:#acf9ff\nopacity:25\nsel_only:1\n", true,
            { { v, e }, { "color", "#acf9ff" }, { "opacity", "25" }, { "sel_only", "1" } } },
        { "version plays no part", TEST_ID + " 9.9.9\nopacity:3\n", true,
            { { "9.9.9", e }, { "opacity", "3" } } },
        { "carriage returns before line feeds", TEST_ID + " 2.0.0\r\ncolor:#102030\r\nopacity:7\r\n", true,
            { { v, e }, { "color", "#102030" }, { "opacity", "7" } } },
        { "last line without line feed", TEST_ID + " 2.0.0\nopacity:4", true,
            { { v, e }, { "opacity", "4" } } },
        { "empty lines are handed on", TEST_ID + " 2.0.0\n\nopacity:5\n\n", true,
            { { v, e }, { e, e }, { "opacity", "5" }, { e, e } } },
        { "leading blanks before the id", "\n  " + TEST_ID + " 2.0.0\nopacity:6\n", true,
            { { v, e }, { "opacity", "6" } } },
        { "tab after the id", TEST_ID + "\t2.0.0\n", true, { { v, e } } },
        { "id alone", TEST_ID, true, {} },
        { "header without version", TEST_ID + "\nopacity:8\n", true, { { e, e }, { "opacity", "8" } } },
        { "other dialog's id", QStringLiteral("tint 2.0.0\nopacity:9\n"), false, {} },
        { "id with a suffix", TEST_ID + "2 2.0.0\nopacity:9\n", false, {} },
        { "id in other case", TEST_ID.toUpper() + " 2.0.0\nopacity:9\n", false, {} },
        { "id glued to a setting", TEST_ID + ":2.0.0\n", false, {} },
        { "empty text", QString(), false, {} },
        { "blanks only", QStringLiteral(" \n\t\n"), false, {} },
        { "binary junk", QString::fromLatin1(QByteArray("\x01\x02\xff\xfe:\x00zz", 8)), false, {} },
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each case, so received holds only the lists from this case.
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        EXPECT_EQ(dialog.store()->applySettingsString(c.text), c.applied);
        if (c.applied) {
            // ASSERT stops the test before received[0] is read from an empty list.
            ASSERT_EQ(dialog.received.size(), 1u);
            EXPECT_EQ(dialog.received[0], c.pairs);
        } else {
            EXPECT_TRUE(dialog.received.empty());
        }
        // The flag must be cleared after every call, whether the text was applied or refused.
        EXPECT_FALSE(dialog.isApplying());
    }
}

TEST_F(DialogSettingsHeader, SetsTheApplyingFlagOnlyWhileTheDialogApplies)
{
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    // Called on the dialog itself rather than through store(), so the interface method reaches the
    // store and then applySettings.
    EXPECT_TRUE(dialog.applySettingsString(TEST_ID + " 2.0.0\nopacity:30\n"));
    // One call, made while the flag was set.
    EXPECT_EQ(dialog.applyingSeen, std::vector<bool> { true });
    EXPECT_FALSE(dialog.isApplying());
    EXPECT_EQ(dialog.value("opacity"), "30");

    // A refusing dialog clears the flag as well, and its controls stay.
    EXPECT_FALSE(dialog.applySettingsString(TEST_ID + " 2.0.0\nopacity:thirty\n"));
    // "thirty" fails toInt, so the fake returns false before it copies next into values and
    // opacity keeps 30.
    EXPECT_FALSE(dialog.isApplying());
    EXPECT_EQ(dialog.value("opacity"), "30");
}

TEST_F(DialogSettingsHeader, InterfaceWithoutStoreAppliesNothing)
{
    // An interface implementation with no store widget set, unlike FakeSettingsDialog.
    struct Bare : DialogSettingsIO::DialogSettingsIOParent {
        int calls = 0;
        QString getSettingsID() const override { return TEST_ID; }
        QString getSettingsString() const override { return QString(); }
        // Returns true whenever it runs, so calls staying 0 proves applySettings was never
        // reached.
        bool applySettings(Pairs&) override { return ++calls > 0; }
    } bare;
    EXPECT_FALSE(bare.applySettingsString(TEST_ID + " 2.0.0\nopacity:1\n"));
    bare.settingsChanged();
    bare.storeLastSettings();
    EXPECT_EQ(bare.calls, 0);
    // SetUp cleared QSettings, so any key here would have been written by settingsChanged or
    // storeLastSettings on the bare interface.
    EXPECT_TRUE(QSettings().allKeys().isEmpty());
}

} // namespace
