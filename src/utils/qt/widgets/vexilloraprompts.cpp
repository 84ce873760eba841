#include "utils/qt/widgets/vexilloraprompts.h"

VexilloraPrompts::~VexilloraPrompts() = default;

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
