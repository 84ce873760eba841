#pragma once

#include <QDialog>
#include <QUrl>

/// The about box: logo, name and version, a short description and an OK button.
class VexilloraAboutDialog : public QDialog
{
    Q_OBJECT

public:
    /// Builds the box; the caller runs it.
    explicit VexilloraAboutDialog(QWidget* parent);

    /// The program's web site: the box's link, the Help menu's entry and the address it opens.
    static QUrl webSite();
};
