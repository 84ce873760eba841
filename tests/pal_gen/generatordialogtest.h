#pragma once
// A fixture for the generator dialogs: an in-memory settings database, a
// first-start settings store, and every palette a dialog emits.

#include "app/vexilloraapp.h"
#include "dialogs/palettedialog.h"

#include <QComboBox>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace palgentest
{

class GeneratorDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        initVexilloraResources();
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("palgen"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS settings (dialog TEXT, version TEXT, name TEXT, vals TEXT)")));
    }

    void SetUp() override
    {
        QSettings().clear();
        m_db = QSqlDatabase::database(QStringLiteral("palgen"));
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
    }

    /// Records every palette dialog emits from now on into m_emitted.
    void record(PaletteDialog& dialog)
    {
        m_emitted.clear();
        QObject::connect(&dialog, &PaletteDialog::paletteChanged,
            [this](const Palette<unsigned int>& palette) { m_emitted.push_back(palette); });
    }

    /// The settings store's combo box.
    static QComboBox* storeCombo(QWidget& dialog)
    {
        auto* store = dialog.findChild<DialogSettingsIO*>();
        return store != nullptr ? store->findChild<QComboBox*>() : nullptr;
    }

    /// The texts of the store's entries.
    static QStringList storeEntries(QWidget& dialog)
    {
        QStringList entries;
        QComboBox* combo = storeCombo(dialog);
        for (int i = 0; combo != nullptr && i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        return entries;
    }

    /// Applies predefined preset number (from 1) through the store, the way a user chooses it.
    static void choosePreset(QWidget& dialog, int number)
    {
        QComboBox* combo = storeCombo(dialog);
        ASSERT_NE(combo, nullptr);
        // Without database rows entry n is preset n.
        combo->setCurrentIndex(0);
        combo->setCurrentIndex(number);
    }

    /// Hands the dialog a settings text made of its id line and body.
    static bool applyText(PaletteDialog& dialog, const QString& body)
    {
        return dialog.applySettingsString(dialog.getSettingsID() + QStringLiteral(" 2.0.0\n") + body);
    }

    QSqlDatabase m_db;
    std::vector<Palette<unsigned int>> m_emitted;
};

} // namespace palgentest
