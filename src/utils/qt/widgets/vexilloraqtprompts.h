#pragma once

#include "utils/qt/widgets/vexilloraprompts.h"

/// The prompts of the running program: Qt's own boxes and dialogs.
class VexilloraQtPrompts : public VexilloraPrompts
{
public:
    /// QMessageBox with the given buttons.
    QMessageBox::StandardButton message(QWidget* parent, QMessageBox::Icon icon, const QString& title,
        const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton) override;
    /// QFileDialog::getOpenFileName.
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        QString* selectedFilter) override;
    /// QFileDialog::getSaveFileName.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
        QString* selectedFilter) override;
    /// QFileDialog::getExistingDirectory showing folders only.
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    /// QColorDialog::getColor.
    QColor color(QWidget* parent, const QColor& initial, const QString& title) override;
    /// A QInputDialog with a normal line edit, wide enough for its title, run through exec.
    QString text(QWidget* parent, const QString& title, const QString& label, const QString& initial,
        bool* ok) override;
    /// QDialog::exec.
    int exec(QDialog* dialog) override;
};

/// prompts itself, or when it is null the process's Qt prompts.
VexilloraPrompts* promptsOrQt(VexilloraPrompts* prompts);
