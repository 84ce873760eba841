#pragma once

#include "model/palette.h"

#include <QDialog>

class ImageConvertSettingsWidget;
class PaletteDB;
class QLineEdit;
class VexilloraPrompts;

/// Asks which folder of images to apply a palette to, and how: the convert settings with the
/// current palette first, the destination format and the destination folder.
class ImageBatchApplyDialog : public QDialog
{
    Q_OBJECT

public:
    /// collection is lent, currentPalette copied; both folders start at folder; the folder
    /// dialogs and the collection browser run through prompts (lent; null: Qt's own).
    ImageBatchApplyDialog(QWidget* parent, PaletteDB* collection, const Palette<unsigned int>& currentPalette,
        const QString& folder, VexilloraPrompts* prompts);

    /// The folder whose images are converted.
    QString sourceFolder() const;
    /// The palette, mode, extension and destination folder.
    ImageConvertSettingsWidget* settings() const { return m_settings; }

private:
    /// Lets the user pick the source folder.
    void chooseSourceFolder();

    QLineEdit* m_source; ///< owned through Qt's parent chain
    ImageConvertSettingsWidget* m_settings; ///< owned through Qt's parent chain
    VexilloraPrompts* m_prompts; ///< lent; null: Qt's own dialogs
};
