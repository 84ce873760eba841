#pragma once
// The settings table of a dialog test, in memory.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <gtest/gtest.h>

namespace vxtest
{

/// Opens the connection name on an in-memory database with the program's settings table, once.
inline void openSettingsDatabase(const QString& name)
{
    if (QSqlDatabase::contains(name))
        return;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.open());
    QSqlQuery query(db);
    ASSERT_TRUE(query.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS settings (dialog TEXT, version TEXT, name TEXT, vals TEXT)")));
}

} // namespace vxtest
