#pragma once
// A settings database in memory and an empty settings store for the palette
// manipulation dialogs, and a recorder of the palettes a dialog emits.

#include "dialogs/palettedialog.h"
#include "dialogs/settingsdialogfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace palmaniptest
{

class ManipDialogTest : public dialogstest::SettingsDialogTest
{
protected:
    /// From now on every palette dialog emits lands in m_emitted, in order.
    void record(PaletteDialog& dialog)
    {
        m_emitted.clear();
        QObject::connect(&dialog, &PaletteDialog::paletteChanged,
            [this](const Palette<unsigned int>& palette) { m_emitted.push_back(palette); });
    }

    std::vector<Palette<unsigned int>> m_emitted;
};

} // namespace palmaniptest
