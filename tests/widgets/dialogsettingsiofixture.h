#pragma once
// Shared pieces of the dialog-settings store tests: a small settings-bearing
// dialog, a temporary settings database read back with the sqlite3 tool, and
// the test presets compiled into a resource at run time.

#include "fakeprompts.h"
#include "testsupport.h"
#include "utils/qt/widgets/dialogsettingsio.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPushButton>
#include <QResource>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace widgetstest
{

using Pairs = std::vector<std::pair<QString, QString>>;

/// The settings id of the test dialog; no dialog of the program uses it.
inline const QString TEST_ID = QStringLiteral("vxtest_tint");

/// A dialog with three settings, shaped like the tint dialog: "color" (any
/// text), "opacity" (an integer, else the whole text is refused) and
/// "sel_only". It records every list of pairs it is handed.
class FakeSettingsDialog : public QWidget, public DialogSettingsIO::DialogSettingsIOParent
{
public:
    Pairs values { { QStringLiteral("color"), QStringLiteral("#000000") },
        { QStringLiteral("opacity"), QStringLiteral("50") },
        { QStringLiteral("sel_only"), QStringLiteral("0") } };
    std::vector<Pairs> received; // every list handed to applySettings
    std::vector<bool> applyingSeen; // the applying flag during each call
    QString id = TEST_ID;

    FakeSettingsDialog(
        QSqlDatabase* db, int presetCount, const std::vector<QString>& presetNames, FakePrompts* prompts)
    {
        auto* layout = new QVBoxLayout(this);
        m_settingsWidget = new DialogSettingsIO(this, db, presetCount, presetNames);
        m_settingsWidget->setPrompts(prompts);
        layout->addWidget(m_settingsWidget);
        layout->addWidget(DialogSettingsIO::createLine());
    }

    DialogSettingsIO* store() const { return m_settingsWidget; }
    bool isApplying() const { return m_applying; }

    QString getSettingsID() const override { return id; }

    QString getSettingsString() const override
    {
        QString text;
        for (const auto& [key, value] : values)
            text += key + QLatin1Char(':') + value + QLatin1Char('\n');
        return text;
    }

    bool applySettings(Pairs& settings) override
    {
        received.push_back(settings);
        applyingSeen.push_back(m_applying);
        Pairs next = values;
        for (const auto& [key, value] : settings) {
            for (auto& entry : next) {
                if (entry.first != key)
                    continue;
                bool ok = true;
                if (key == QLatin1String("opacity"))
                    value.toInt(&ok);
                if (!ok)
                    return false;
                entry.second = value;
            }
        }
        values = next;
        // A control-change handler runs while the controls are set.
        settingsChanged();
        return true;
    }

    /// A control changed by the user.
    void change(const QString& key, const QString& value)
    {
        for (auto& entry : values) {
            if (entry.first == key)
                entry.second = value;
        }
        settingsChanged();
    }

    QString value(const QString& key) const
    {
        for (const auto& entry : values) {
            if (entry.first == key)
                return entry.second;
        }
        return QString();
    }
};

/// The store's combo box.
inline QComboBox* comboOf(DialogSettingsIO* store)
{
    return store->findChild<QComboBox*>();
}

/// The store's button with this tool tip.
inline QPushButton* buttonOf(DialogSettingsIO* store, const QString& toolTip)
{
    for (QPushButton* button : store->findChildren<QPushButton*>()) {
        if (button->toolTip() == toolTip)
            return button;
    }
    ADD_FAILURE() << "no button " << toolTip.toStdString();
    return nullptr;
}

/// The combo's entries in order.
inline QStringList entriesOf(DialogSettingsIO* store)
{
    QStringList out;
    QComboBox* combo = comboOf(store);
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

/// Enabled state of Save to DB, Remove from DB and Rename in DB.
inline std::array<bool, 3> dbButtonsOf(DialogSettingsIO* store)
{
    return { buttonOf(store, QStringLiteral("Save to DB"))->isEnabled(),
        buttonOf(store, QStringLiteral("Remove from DB"))->isEnabled(),
        buttonOf(store, QStringLiteral("Rename in DB"))->isEnabled() };
}

/// Compiles the test presets into a binary resource once per process and registers it.
inline void registerTestPresets()
{
    static const bool registered = [] {
        static QTemporaryDir dir;
        const QString rcc = QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/rcc");
        const QString out = dir.filePath(QStringLiteral("presets.rcc"));
        const auto result = vxtest::runProcess(rcc,
            { QStringLiteral("-binary"), vxtest::dataPath(QStringLiteral("dialogsettings/presets.qrc")),
                QStringLiteral("-o"), out });
        return result.exitCode == 0 && QResource::registerResource(out);
    }();
    ASSERT_TRUE(registered);
    ASSERT_TRUE(QFile::exists(QStringLiteral(":res/presets/preset_vxtest_tint1.txt")));
}

/// A row of the table settings: dialog, version, name, vals.
using Row = std::array<QString, 4>;

/// A fresh settings database in a temporary folder, made as the main window
/// makes it, with clean QSettings and the test presets registered.
class SettingsStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    FakePrompts m_prompts;

    void SetUp() override
    {
        registerTestPresets();
        QSettings().clear();
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("vexillora.db"));
        static int counter = 0;
        m_connection = QStringLiteral("vxtest_settings_%1").arg(++counter);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(m_path);
        ASSERT_TRUE(m_db.open());
        QSqlQuery create(m_db);
        ASSERT_TRUE(create.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS `settings` (dialog text, version text, name text, vals text)")))
            << create.lastError().text().toStdString();
    }

    void TearDown() override
    {
        QSettings().clear();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }

    /// Inserts a row directly, as another dialog or an older program would have.
    void insertRow(const Row& row)
    {
        QSqlQuery query(m_db);
        ASSERT_TRUE(query.prepare(
            QStringLiteral("INSERT INTO settings (dialog, version, name, vals) VALUES (?, ?, ?, ?)")));
        for (const QString& value : row)
            query.addBindValue(value);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    /// Every row of the table as the sqlite3 tool reads it from the file.
    std::vector<Row> rowsBySqlite3() const
    {
        const auto result = vxtest::runProcess(QStringLiteral("sqlite3"),
            { QStringLiteral("-json"), m_path,
                QStringLiteral("SELECT dialog, version, name, vals FROM settings") });
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        std::vector<Row> rows;
        for (const QJsonValue& value : QJsonDocument::fromJson(result.out).array()) {
            const QJsonObject object = value.toObject();
            rows.push_back({ object.value(QStringLiteral("dialog")).toString(),
                object.value(QStringLiteral("version")).toString(),
                object.value(QStringLiteral("name")).toString(),
                object.value(QStringLiteral("vals")).toString() });
        }
        return rows;
    }

    /// The tables of the database file as the sqlite3 tool lists them.
    QString tablesBySqlite3() const
    {
        const auto result
            = vxtest::runProcess(QStringLiteral("sqlite3"), { m_path, QStringLiteral(".tables") });
        return QString::fromUtf8(result.out).trimmed();
    }
};

} // namespace widgetstest
