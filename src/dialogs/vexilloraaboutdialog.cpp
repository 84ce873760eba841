/*
 * Builds the about box in its constructor: logo and text side by side, a sunken line, and a
 * centred OK button that accepts. The link comes from webSite twice, its full address as target
 * and its host as the visible text. The label opens it in the system browser itself, so the dialog
 * needs no link slot. The fixed size constraint keeps the box at its size hint.
 */
#include "dialogs/vexilloraaboutdialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

QUrl VexilloraAboutDialog::webSite()
{
    // A name under example.org, which is reserved and can never lead to someone else's site.
    return QUrl(QStringLiteral("https://vexillora.example.org/"));
}

VexilloraAboutDialog::VexilloraAboutDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("About Vexillora"));

    auto* layout = new QVBoxLayout;
    auto* row = new QHBoxLayout;
    row->setAlignment(Qt::AlignTop | Qt::AlignCenter);

    auto* logo = new QLabel;
    logo->setPixmap(QPixmap(QStringLiteral(":/res/images/vexillora2_logo.png")));
    row->addWidget(logo);

    auto* text = new QLabel;
    text->setMargin(16);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setOpenExternalLinks(true);
    // %1 takes the version, %2 the href and %3 the link text; all three go into one arg call, so a
    // % inside one value is not read as a later marker.
    text->setText(tr("<center><h1 style=\"font-size:18px\">Vexillora v%1</h1>"
                     "Vexillora palette workbench<br><br>"
                     "A tool for generating,<br>"
                     "converting,<br>"
                     "manipulating,<br>"
                     "and applying palettes.<br><br>"
                     "<a href=\"%2\">%3</a><br>"
                     "Made by the Vexillora developers, 2025-2026<br><br>"
                     "Built using Qt.</center>")
                      .arg(QStringLiteral("2.0.0"), webSite().toString(), webSite().host()));
    row->addWidget(text);
    row->addStretch();
    layout->addLayout(row);

    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    layout->addWidget(line);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    setLayout(layout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
