#pragma once

#include "formats/paletteformat.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class VexilloraPrompts;

/// Asks which folder of palette files to convert, where to write them and in which format.
class PaletteBatchConvertDialog : public QDialog
{
    Q_OBJECT

public:
    /// Both folders start at folder; the folder dialogs run through prompts (lent).
    PaletteBatchConvertDialog(QWidget* parent, const QString& folder, VexilloraPrompts* prompts);

    /// The folder whose palette files are read.
    QString sourceFolder() const;
    /// The folder the converted files are written to.
    QString targetFolder() const;
    /// The format they are written in.
    PaletteFormat format() const;

private:
    /// Lets the user pick a folder for edit.
    void chooseFolder(QLineEdit* edit);

    QLineEdit* m_source; ///< owned through Qt's parent chain
    QLineEdit* m_target; ///< owned through Qt's parent chain
    QComboBox* m_format; ///< the writable formats, each with its PaletteFormat as data; owned through Qt's
                         ///< parent chain
    VexilloraPrompts* m_prompts; ///< lent
};
