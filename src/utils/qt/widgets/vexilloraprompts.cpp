#include "utils/qt/widgets/vexilloraprompts.h"

#include <QFileInfo>
#include <QRegularExpression>

VexilloraPrompts::~VexilloraPrompts() = default;

QString VexilloraPrompts::saveFileNameOfType(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    const QString fileName = saveFileName(parent, caption, dir, filter, selectedFilter);
    if (fileName.isEmpty())
        return fileName;
    const QString chosen
        = selectedFilter != nullptr ? *selectedFilter : filter.section(QStringLiteral(";;"), 0, 0);
    return withFilterExtension(fileName, chosen);
}

QString VexilloraPrompts::withFilterExtension(const QString& fileName, const QString& filter)
{
    const QFileInfo info(fileName);
    if (!info.suffix().isEmpty() || info.fileName().isEmpty())
        return fileName;
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const QRegularExpressionMatch match = pattern.match(filter);
    if (!match.hasMatch())
        return fileName;
    // "name." already ends in the separator.
    const QString separator = fileName.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return fileName + separator + match.captured(1);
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
