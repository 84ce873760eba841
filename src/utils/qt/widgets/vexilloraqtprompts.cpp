/*
 * Forwards each prompt to Qt's static dialog functions or to a box held on the stack, and widens
 * the text prompt so that its title fits. promptsOrQt lends one function-static instance when a
 * caller passes no prompts.
 */
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QStyle>

namespace
{

// Window managers cut a title that is wider than its window. The title is
// measured in bold, as most title bars show it, with room for the window's
// icon and three buttons beside it.
int titleBarWidth(const QWidget& window)
{
    QFont bold = window.font();
    bold.setBold(true);
    // Each of the four is taken as a square as tall as the current style's title bar.
    const int buttons = 4 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle()) + buttons;
}

} // namespace

QMessageBox::StandardButton VexilloraQtPrompts::message(QWidget* parent, QMessageBox::Icon icon,
    const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
    QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // For standard buttons exec returns the StandardButton value of the button pressed, hence the
    // cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString VexilloraQtPrompts::openFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QString VexilloraQtPrompts::saveFileName(QWidget* parent, const QString& caption, const QString& dir,
    const QString& filter, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString VexilloraQtPrompts::existingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::ShowDirsOnly);
}

QColor VexilloraQtPrompts::color(QWidget* parent, const QColor& initial, const QString& title)
{
    return QColorDialog::getColor(initial, parent, title);
}

QString VexilloraQtPrompts::text(
    QWidget* parent, const QString& title, const QString& label, const QString& initial, bool* ok)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    // The width only grows: a title narrower than the hint leaves the hint width, and the height
    // is the hint's either way.
    const QSize hint = dialog.sizeHint();
    dialog.resize(qMax(hint.width(), titleBarWidth(dialog)), hint.height());
    // This goes through the virtual exec, so a subclass that overrides exec also runs this dialog.
    const bool accepted = exec(&dialog) == QDialog::Accepted;
    if (ok != nullptr)
        *ok = accepted;
    // A rejected dialog answers an empty string, whatever was typed.
    return accepted ? dialog.textValue() : QString();
}

int VexilloraQtPrompts::exec(QDialog* dialog)
{
    return dialog->exec();
}

VexilloraPrompts* promptsOrQt(VexilloraPrompts* prompts)
{
    // Created on the first call that passes null, then shared by every later one for the life of
    // the process.
    static VexilloraQtPrompts qtPrompts;
    return prompts != nullptr ? prompts : &qtPrompts;
}
