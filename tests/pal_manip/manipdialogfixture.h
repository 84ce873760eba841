#pragma once
// A settings database in memory and an empty settings store for the palette
// manipulation dialogs, and a recorder of the palettes a dialog emits.

#include "app/vexilloraapp.h"
#include "dialogs/palettedialog.h"
#include "settingsdatabase.h"

#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <vector>

namespace palmaniptest
{

class ManipDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        initVexilloraResources();
        vxtest::openSettingsDatabase(QStringLiteral("manipdialogs"));
    }

    void SetUp() override
    {
        QSettings().clear();
        m_db = QSqlDatabase::database(QStringLiteral("manipdialogs"));
        QSqlQuery(m_db).exec(QStringLiteral("DELETE FROM settings"));
    }

    /// From now on every palette dialog emits lands in m_emitted, in order.
    void record(PaletteDialog& dialog)
    {
        m_emitted.clear();
        QObject::connect(&dialog, &PaletteDialog::paletteChanged,
            [this](const Palette<unsigned int>& palette) { m_emitted.push_back(palette); });
    }

    QSqlDatabase m_db;
    std::vector<Palette<unsigned int>> m_emitted;
};

} // namespace palmaniptest
