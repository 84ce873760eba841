#pragma once
// Every modal question the main window and its commands put to the user goes
// through this interface, so that tests can answer them without a real box.

#include <QColor>
#include <QMessageBox>
#include <QString>

class QDialog;
class QWidget;

/// Shows message boxes, file, colour and input dialogs and runs modal dialogs.
class VexilloraPrompts
{
public:
    virtual ~VexilloraPrompts();

    /// A message box with the given icon, buttons and default; answers the button pressed.
    virtual QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
        = 0;
    /// A file name to open, or "" when cancelled; selectedFilter is read and updated when not null.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter)
        = 0;
    /// A file name to save to, or "" when cancelled; selectedFilter is read and updated when not null.
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter)
        = 0;
    /// An existing folder, or "" when cancelled.
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    /// A colour, or an invalid QColor when cancelled.
    virtual QColor color(QWidget* parent, const QColor& initial, const QString& title) = 0;
    /// A line of text; ok tells whether the user accepted.
    virtual QString text(
        QWidget* parent, const QString& title, const QString& label, const QString& initial, bool* ok)
        = 0;
    /// Runs a dialog the caller built (window-modal when the caller said so); answers its result code.
    virtual int exec(QDialog* dialog) = 0;

    /// saveFileName, and a name typed without one of the chosen filter's extensions gets its
    /// first (the first filter's when selectedFilter is null); when that names an existing
    /// file, a warning asks whether to replace it, and No answers "" as if cancelled. A
    /// selectedFilter that is not one of filter's types starts the dialog on the first instead.
    QString saveFileNameOfType(QWidget* parent, const QString& caption, const QString& dir,
        const QString& filter, QString* selectedFilter);
    /// Whether type is one of the types of filters (separated by ";;").
    static bool offersType(const QString& filters, const QString& type);
    /// fileName with the first "*.ext" pattern of filter appended unless its name already ends
    /// in one of the filter's extensions ("my.proj" becomes "my.proj.vxp"); unchanged when it
    /// names a folder or filter names no extension ("All files (* *.*)").
    static QString withFilterExtension(const QString& fileName, const QString& filter);
    /// "The folder … does not exist." for the folder of fileName when it is missing, else "".
    static QString missingFolderText(const QString& fileName);
    /// text followed, on a line of its own, by why a save to fileName failed: its missing
    /// folder, else reason (the system's, "" when it gave none); text alone when neither applies.
    static QString saveFailureText(const QString& text, const QString& fileName, const QString& reason);
    /// An information box with the given buttons (Ok alone by default).
    QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    /// A warning box with the given buttons (Ok alone by default) and no default button.
    QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    /// A critical box with a single Ok button.
    QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text);
    /// A question box with Yes and No.
    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text);
};
