#pragma once
// The palette manipulation dialogs' fixture with the settings store's
// entries at hand: the generator dialogs' presets are chosen there.

#include "pal_manip/manipdialogfixture.h"

#include <QComboBox>
#include <QStringList>

namespace palgentest
{

class GeneratorDialogTest : public palmaniptest::ManipDialogTest
{
protected:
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
};

} // namespace palgentest
