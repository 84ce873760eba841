// Settings text files: export, import and their failures.

#include "dialogsettingsiofixture.h"
#include "fifowatchdog.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <sys/resource.h>

using namespace widgetstest;

namespace
{

class DialogSettingsFile : public SettingsStoreTest
{
protected:
    // Creates the file in the test folder and returns its full path. The QFile closes, and so
    // flushes, when the function returns.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives a marker instead of an empty array, so it cannot pass as empty
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    /// Every critical box asked so far, as title and text.
    std::vector<std::pair<QString, QString>> criticals() const
    {
        std::vector<std::pair<QString, QString>> out;
        for (const Prompt& prompt : m_prompts.messages()) {
            // Also asserts that every message asked so far was a critical box.
            EXPECT_EQ(prompt.icon, QMessageBox::Critical);
            out.emplace_back(prompt.title, prompt.text);
        }
        return out;
    }
};

TEST_F(DialogSettingsFile, ExportWritesHeaderAndLinesAndRemembersTheFolder)
{
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    dialog.change("color", "#acf9ff");
    dialog.change("opacity", "25");
    const QString path = m_dir.filePath("tint settings.txt");
    m_prompts.fileAnswers.push_back(path);
    buttonOf(dialog.store(), "Save to file")->click();

    // The first line is the dialog id and version, followed by one key:value line per setting.
    EXPECT_EQ(readFile(path), "vxtest_tint 2.0.0\ncolor:#acf9ff\nopacity:25\nsel_only:0\n");
    ASSERT_EQ(m_prompts.asked.size(), 1u);
    EXPECT_EQ(m_prompts.asked[0].kind, "save");
    EXPECT_EQ(m_prompts.asked[0].title, "Save settings as");
    EXPECT_EQ(m_prompts.asked[0].text, "Settings (*.txt)");
    // Nothing has been remembered yet, so the first file dialog starts in the process's current
    // folder.
    EXPECT_EQ(m_prompts.asked[0].dir, QDir::currentPath());
    // The folder of the chosen file is remembered under a key built from the dialog id; the file
    // name itself is not stored.
    EXPECT_EQ(QSettings().value("default_dir__vxtest_tint").toString(), m_dir.path());

    // The next dialog starts in that folder.
    m_prompts.fileAnswers.push_back(QString());
    buttonOf(dialog.store(), "Read from file")->click();
    ASSERT_EQ(m_prompts.asked.size(), 2u);
    EXPECT_EQ(m_prompts.asked[1].kind, "open");
    EXPECT_EQ(m_prompts.asked[1].title, "Open settings");
    EXPECT_EQ(m_prompts.asked[1].text, "Settings (*.txt)");
    EXPECT_EQ(m_prompts.asked[1].dir, m_dir.path());
    EXPECT_TRUE(criticals().empty());
}

TEST_F(DialogSettingsFile, ImportAppliesTheFileAndShowsTheCurrentState)
{
    insertRow({ TEST_ID, "2.0.0", "Warm", "color:#ff0000\nopacity:90\n" });
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The reader must skip a UTF-8 byte order mark, accept CR LF and a missing final newline,
    // ignore unknown keys and take the keys in any order. The header version may also differ from
    // the dialog's.
    const Case cases[] = {
        { "as exported", "vxtest_tint 2.0.0\ncolor:#123456\nopacity:33\nsel_only:1\n" },
        { "CR LF and a byte order mark",
            "\xef\xbb\xbfvxtest_tint 2.0.0\r\ncolor:#123456\r\nopacity:33\r\nsel_only:1" },
        { "keys in another order, unknown keys",
            "vxtest_tint 1.0\nextra:1\nsel_only:1\nopacity:33\ncolor:#123456\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the remembered-folder check below sees only this case's import.
        QSettings().clear();
        m_prompts.asked.clear();
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        // A database entry is loaded first, so the checks after the import show the switch back to
        // the current state.
        comboOf(dialog.store())->setCurrentIndex(1);
        ASSERT_EQ(dbButtonsOf(dialog.store()), (std::array<bool, 3> { false, true, true }));

        const QString path = writeFile("in.txt", c.bytes);
        m_prompts.fileAnswers.push_back(path);
        buttonOf(dialog.store(), "Read from file")->click();
        EXPECT_EQ(dialog.value("color"), "#123456");
        EXPECT_EQ(dialog.value("opacity"), "33");
        EXPECT_EQ(dialog.value("sel_only"), "1");
        // The dialog holds the file's settings now, not the database entry.
        EXPECT_EQ(comboOf(dialog.store())->currentIndex(), 0);
        EXPECT_EQ(dbButtonsOf(dialog.store()), (std::array<bool, 3> { true, false, false }));
        EXPECT_EQ(QSettings().value("default_dir__vxtest_tint").toString(), m_dir.path());
        EXPECT_TRUE(criticals().empty());
    }
}

TEST_F(DialogSettingsFile, ExportThenImportRoundTrips)
{
    FakeSettingsDialog source(&m_db, 0, {}, &m_prompts);
    // The value holds a colon and a non-ASCII letter. The export and import must therefore take
    // the key only up to the first colon and keep the letter's encoding.
    source.change("color", QStringLiteral("#fedcba: with a colon and ümlaut"));
    source.change("sel_only", "1");
    const QString path = m_dir.filePath("round.txt");
    m_prompts.fileAnswers.push_back(path);
    buttonOf(source.store(), "Save to file")->click();

    FakeSettingsDialog target(&m_db, 0, {}, &m_prompts);
    m_prompts.fileAnswers.push_back(path);
    buttonOf(target.store(), "Read from file")->click();
    // The whole value list is compared, so every key survives, not just the changed ones.
    EXPECT_EQ(target.values, source.values);
    EXPECT_TRUE(criticals().empty());
}

TEST_F(DialogSettingsFile, ImportFailuresAreReportedAndApplyNothing)
{
    const QString app = QApplication::applicationDisplayName();
    QByteArray huge("vxtest_tint 2.0.0\n");
    // The header plus 1100 KiB of filler is past the one-mebibyte text limit checked in the
    // presets tests.
    huge += QByteArray(1100 * 1024, 'x');
    struct Case {
        const char* name;
        QString path;
        QString text;
    };
    const QString wrongId = writeFile("wrong.txt", "tint 2.0.0\nopacity:1\n");
    const QString refused = writeFile("refused.txt", "vxtest_tint 2.0.0\nopacity:a lot\n");
    const QString empty = writeFile("empty.txt", "");
    const QString large = writeFile("large.txt", huge);
    const QString missing = m_dir.filePath("missing.txt");
    const vxtest::FifoWatchdog fifo(m_dir.filePath("pipe.txt"));
    // Paths in the messages use native separators, so the expected texts convert them the same
    // way.
    const auto native = [](const QString& p) { return QDir::toNativeSeparators(p); };
    // Files that open but hold nothing usable share this text; paths that cannot be opened get
    // "Cannot open" instead.
    const QString cannotApply
        = QStringLiteral("Cannot apply the settings in %1.\nThe file holds no valid settings "
                         "for this dialog.");
    const Case cases[] = {
        { "other dialog's file", wrongId, cannotApply.arg(native(wrongId)) },
        { "value the dialog refuses", refused, cannotApply.arg(native(refused)) },
        { "empty file", empty, cannotApply.arg(native(empty)) },
        { "file far too large for settings", large, cannotApply.arg(native(large)) },
        { "missing file", missing, QStringLiteral("Cannot open %1 for reading.").arg(native(missing)) },
        { "folder", m_dir.path(), QStringLiteral("Cannot open %1 for reading.").arg(native(m_dir.path())) },
        { "named pipe", fifo.path(), QStringLiteral("Cannot open %1 for reading.").arg(native(fifo.path())) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSettings().clear();
        m_prompts.asked.clear();
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        // Snapshot of the values, so the check below shows that nothing at all was applied.
        const auto before = dialog.values;
        m_prompts.fileAnswers.push_back(c.path);
        buttonOf(dialog.store(), "Read from file")->click();
        EXPECT_EQ(criticals(), (std::vector<std::pair<QString, QString>> { { app, c.text } }));
        EXPECT_EQ(dialog.values, before);
        // A failed import must not remember the folder.
        EXPECT_FALSE(QSettings().contains("default_dir__vxtest_tint"));
    }
    EXPECT_FALSE(fifo.fired());
}

TEST_F(DialogSettingsFile, CancelledFileDialogsDoNothing)
{
    FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
    // Two empty answers cancel both file dialogs.
    m_prompts.fileAnswers = { QString(), QString() };
    buttonOf(dialog.store(), "Save to file")->click();
    buttonOf(dialog.store(), "Read from file")->click();
    EXPECT_EQ(m_prompts.asked.size(), 2u);
    EXPECT_TRUE(criticals().empty());
    // received records every list of settings applied to the dialog; it stays empty.
    EXPECT_TRUE(dialog.received.empty());
    EXPECT_FALSE(QSettings().contains("default_dir__vxtest_tint"));
}

TEST_F(DialogSettingsFile, ExportThatCannotWriteIsReported)
{
    const QString app = QApplication::applicationDisplayName();
    // A missing folder gets a message of its own that names the folder, not the file.
    const QString noFolder = m_dir.filePath("no such folder/s.txt");
    const QString folder = m_dir.filePath("a folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString plainFile = writeFile("plain.txt", "plain");
    struct Case {
        QString path;
        QString why; ///< the line after "Cannot save ..."
    };
    const Case cases[] = {
        { noFolder,
            QStringLiteral("The folder %1 does not exist.")
                .arg(QDir::toNativeSeparators(m_dir.filePath("no such folder"))) },
        { folder, QStringLiteral("Is a directory") },
        // Refused even to the super-user.
        { plainFile + "/s.txt", QStringLiteral("Not a directory") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        m_prompts.asked.clear();
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        m_prompts.fileAnswers.push_back(c.path);
        buttonOf(dialog.store(), "Save to file")->click();
        EXPECT_EQ(criticals(),
            (std::vector<std::pair<QString, QString>> { { app,
                QStringLiteral("Cannot save %1.\n").arg(QDir::toNativeSeparators(c.path)) + c.why } }));
        EXPECT_FALSE(QSettings().contains("default_dir__vxtest_tint"));
    }
    // The failed saves must not create the folder, replace the folder with a file or touch the
    // plain file.
    EXPECT_FALSE(QFile::exists(noFolder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(readFile(plainFile), "plain");
}

TEST_F(DialogSettingsFile, FailedWriteKeepsTheExistingFile)
{
    const QByteArray old("vxtest_tint 2.0.0\nopacity:1\n");
    const QString path = writeFile("keep.txt", old);
    // Below 16 KiB QSaveFile used to hold the text back and rename a cut-off file over the old one.
    for (const int length : { 1000, 64 * 1024 }) {
        SCOPED_TRACE(length);
        m_prompts.asked.clear();
        FakeSettingsDialog dialog(&m_db, 0, {}, &m_prompts);
        dialog.change("color", QString(length, QLatin1Char('c')));
        m_prompts.fileAnswers.push_back(path);

        // A file size limit makes the write fail part way, as a full disk would.
        rlimit saved {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Half the color's length, so the write stops part way through the text.
        limited.rlim_cur = static_cast<rlim_t>(length / 2);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        buttonOf(dialog.store(), "Save to file")->click();
        // The limit and the handler are restored before any assertion, so later file writes in the
        // process are not cut off.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(criticals(),
            (std::vector<std::pair<QString, QString>> { { QApplication::applicationDisplayName(),
                QStringLiteral("Cannot save %1.\nFile too large").arg(QDir::toNativeSeparators(path)) } }));
        // The old file must survive byte for byte.
        EXPECT_EQ(readFile(path), old);
        // Hidden files are listed too, so no temporary file may be left beside the target; the
        // only other file is the test database.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList { "keep.txt", "vexillora.db" }));
    }
}

} // namespace
