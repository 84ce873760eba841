#pragma once
// A small palette collection, a palette file and prompts for the tests of the
// image dialogs and their settings widgets.

#include "app/vexilloraapp.h"
#include "model/palettedb.h"
#include "settingsdatabase.h"
#include "testsupport.h"
#include "widgets/fakeprompts.h"

#include <QComboBox>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace imagedialogtest
{

/// The combo box of widget that offers item (fails the test when there is none).
inline QComboBox* comboWith(const QWidget& widget, const QString& item)
{
    for (QComboBox* combo : widget.findChildren<QComboBox*>())
        if (combo->findText(item) >= 0)
            return combo;
    ADD_FAILURE() << "no combo with " << item.toStdString();
    return nullptr;
}

/// Four opaque colours, high bytes 0x10.., named "test/four".
inline Palette<unsigned int> fourColours()
{
    Palette<unsigned int> palette;
    palette.addColor(0x1000, 0x2000, 0x3000, 0xffff);
    palette.addColor(0xf000, 0x1000, 0x1000, 0xffff);
    palette.addColor(0x2000, 0xe000, 0x2000, 0xffff);
    palette.addColor(0x3000, 0x3000, 0xd000, 0xffff);
    palette.setAttribute(ATTRIBUTE_NAME, "test/four");
    return palette;
}

/// Three colours that stand for the last palette.
inline Palette<unsigned int> lastColours()
{
    Palette<unsigned int> palette;
    palette.addColor(0x0100, 0x0200, 0x0300, 0xffff);
    palette.addColor(0x8000, 0x8000, 0x8000, 0xffff);
    palette.addColor(0xfe00, 0xfd00, 0xfc00, 0xffff);
    return palette;
}

class ImageDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        initVexilloraResources();
        vxtest::openSettingsDatabase(QStringLiteral("imagedialogs"));
    }

    void SetUp() override
    {
        QSettings().clear();
        m_collection.push_back(fourColours());
        Palette<unsigned int> empty;
        empty.setAttribute(ATTRIBUTE_NAME, "test/empty");
        m_collection.push_back(empty);
        ASSERT_TRUE(m_dir.isValid());
        m_gimpFile = m_dir.filePath(QStringLiteral("two.gpl"));
        vxtest::writeFile(
            m_gimpFile, "GIMP Palette\nName: Two\nColumns: 2\n#\n  0 128 255\tblue\n255 255   0\tyellow\n");
    }

    PaletteDB m_collection;
    QSqlDatabase m_db = QSqlDatabase::database(QStringLiteral("imagedialogs")); ///< empty settings table
    QTemporaryDir m_dir;
    QString m_gimpFile; ///< a GIMP palette of two colours
    widgetstest::FakePrompts m_prompts;
};

} // namespace imagedialogtest
