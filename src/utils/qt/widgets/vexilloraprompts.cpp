/*
 * Builds the interface's shared helpers on its pure virtual message and saveFileName, so a test
 * that answers those two also drives these helpers. Save names are completed with the chosen
 * filter's extension and checked again for replacing. Failure texts prefer a missing folder over
 * the system's reason.
 */
#include "utils/qt/widgets/vexilloraprompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

VexilloraPrompts::~VexilloraPrompts() = default;

QString VexilloraPrompts::saveFileNameOfType(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    // The dialog would show another type than the one the name is then completed with.
    if (selectedFilter != nullptr && !offersType(filter, *selectedFilter))
        *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0);
    // The dialog writes the type the user picked back into selectedFilter, which chosen below then
    // reads.
    const QString fileName = saveFileName(parent, caption, dir, filter, selectedFilter);
    // An empty name means cancelled and is passed on untouched.
    if (fileName.isEmpty())
        return fileName;
    // Without selectedFilter the first ;;-separated type is used: "Projects (*.vxp);;All files
    // (*)" gives "Projects (*.vxp)".
    const QString chosen
        = selectedFilter != nullptr ? *selectedFilter : filter.section(QStringLiteral(";;"), 0, 0);
    const QString completed = withFilterExtension(fileName, chosen);
    // The file dialog asked about replacing only the name as typed.
    if (completed != fileName && QFileInfo::exists(completed)) {
        const QMessageBox::StandardButton answer = message(parent, QMessageBox::Warning, caption,
            QCoreApplication::translate("VexilloraPrompts", "%1 already exists.\nDo you want to replace it?")
                .arg(QFileInfo(completed).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Any answer but Yes, including closing the box, counts as cancelled.
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return completed;
}

bool VexilloraPrompts::offersType(const QString& filters, const QString& type)
{
    // The type must match one ;;-separated entry letter for letter, spaces included.
    return filters.split(QStringLiteral(";;")).contains(type);
}

QString VexilloraPrompts::withFilterExtension(const QString& fileName, const QString& filter)
{
    const QFileInfo info(fileName);
    // A folder is left for the writer to refuse.
    if (info.fileName().isEmpty() || info.isDir())
        return fileName;
    // Captures the word after each "*.": "Images (*.png *.jpg)" gives png and jpg, while a bare
    // "*" gives nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    QStringList extensions;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(filter); it.hasNext();)
        extensions << it.next().captured(1);
    if (extensions.isEmpty())
        return fileName;
    // The comparison ignores case, so "Flag.VXP" already counts as having the vxp extension and is
    // kept.
    for (const QString& extension : extensions) {
        if (info.fileName().endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            return fileName;
    }
    // "name." already ends in the separator.
    const QString separator = fileName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    // With "Images (*.png *.jpg)", both "flag" and "flag." become "flag.png".
    return fileName + separator + extensions.first();
}

QString VexilloraPrompts::missingFolderText(const QString& fileName)
{
    // absolutePath resolves a relative name against the current folder, so the message names a
    // full path.
    const QString folder = QFileInfo(fileName).absolutePath();
    // A file in the folder's place is left to the writer, whose reason then names it.
    if (QFileInfo::exists(folder))
        return QString();
    return QCoreApplication::translate("VexilloraPrompts", "The folder %1 does not exist.")
        .arg(QDir::toNativeSeparators(folder));
}

QString VexilloraPrompts::saveFailureText(const QString& text, const QString& fileName, const QString& reason)
{
    QString why = missingFolderText(fileName);
    if (why.isEmpty())
        why = reason;
    // A save into a missing folder gives the text, a line break and the folder message, even when
    // reason is set.
    return why.isEmpty() ? text : text + QLatin1Char('\n') + why;
}

QMessageBox::StandardButton VexilloraPrompts::information(
    QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    return message(parent, QMessageBox::Information, title, text, buttons, QMessageBox::NoButton);
}

QMessageBox::StandardButton VexilloraPrompts::warning(
    QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)
{
    return message(parent, QMessageBox::Warning, title, text, buttons, QMessageBox::NoButton);
}

QMessageBox::StandardButton VexilloraPrompts::critical(
    QWidget* parent, const QString& title, const QString& text)
{
    return message(parent, QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton VexilloraPrompts::question(
    QWidget* parent, const QString& title, const QString& text)
{
    return message(parent, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
        QMessageBox::NoButton);
}
