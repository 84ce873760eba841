#pragma once

#include <QDialog>

/// The about box: logo, name and version, a short description and an OK button.
class VexilloraAboutDialog : public QDialog
{
    Q_OBJECT

public:
    /// Builds the box; the caller runs it.
    explicit VexilloraAboutDialog(QWidget* parent);
};
