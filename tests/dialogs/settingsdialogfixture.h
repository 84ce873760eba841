#pragma once
// Shared pieces of the shell dialog tests: the program's resources (presets),
// an in-memory settings database, clean QSettings, and the store's parts.

#include "app/vexilloraapp.h"
#include "settingsdatabase.h"
#include "utils/qt/widgets/dialogsettingsio.h"
#include "widgets/dialogsettingsiofixture.h"

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace dialogstest
{

class SettingsDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        initVexilloraResources();
        vxtest::openSettingsDatabase(QStringLiteral("dialogstest"));
    }

    void SetUp() override
    {
        QSettings().clear();
        m_db = QSqlDatabase::database(QStringLiteral("dialogstest"));
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
    }

    void TearDown() override { QSettings().clear(); }

    /// The settings store's combo box of a dialog.
    static QComboBox* storeCombo(QWidget* dialog)
    {
        return widgetstest::comboOf(dialog->findChild<DialogSettingsIO*>());
    }
    /// The texts of the store's combo entries.
    static QStringList storeEntries(QWidget* dialog)
    {
        return widgetstest::entriesOf(dialog->findChild<DialogSettingsIO*>());
    }

    /// The text of predefined preset number of a settings id.
    static QString presetText(const QString& id, int number)
    {
        QFile file(QStringLiteral(":res/presets/preset_%1%2.txt").arg(id).arg(number));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QSqlDatabase m_db;
};

} // namespace dialogstest
