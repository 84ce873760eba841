/*
 * Shows a modal choice of what to do with a just-loaded true-colour image, mapping combo rows to
 * the action codes of getActionNames. The combo lists codes 1 to 9 only, so a row index is always
 * its code minus one, and getAction adds the one back. The caller reads getAction and
 * storeAsDefault after the dialog closes.
 */
#include "dialogs/rgbimageonloadactiondialog.h"

#include "utils/qt/widgets/dialogbuttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

std::vector<QString> RGBImageOnLoadActionDialog::getActionNames()
{
    return { tr("Ask..."), tr("Nothing (keep as RGB)"), tr("Open convert dialog..."),
        tr("Convert to 8bit grayscale"), tr("Convert to 32bit extended grayscale"),
        tr("Convert to continuous grayscale"), tr("Convert to indexed using last palette"),
        tr("Convert to continuous using last palette"), tr("Convert to 8bit indexed image"),
        tr("Convert 32bit assuming int indices") };
}

RGBImageOnLoadActionDialog::RGBImageOnLoadActionDialog(QWidget* parent)
    : QDialog(parent)
    , m_actionCombo(new QComboBox)
    , m_defaultCheck(new QCheckBox)
{
    setWindowTitle(tr("Convert image"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* layout = new QVBoxLayout;
    layout->addWidget(new QLabel(tr("RGB images should be converted to an indexed format.\nPlease choose "
                                    "your action, it can be undone.")));

    auto* choices = new QWidget;
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Action:")), 0, 0);
    grid->addWidget(m_actionCombo, 0, 1);
    grid->addWidget(new QLabel(tr("Set as default")), 1, 0);
    grid->addWidget(m_defaultCheck, 1, 1);
    choices->setLayout(grid);
    layout->addWidget(choices);

    // "Ask..." is what led here, so it is never offered.
    const std::vector<QString> names = getActionNames();
    // Starting at code 1 keeps row i equal to code i + 1: "Open convert dialog..." is names[2],
    // lands in row 1 and comes back from getAction as 2.
    for (std::size_t code = 1; code < names.size(); ++code)
        m_actionCombo->addItem(names[code]);
    // Row 0 is code 1, which keeps the image as RGB.
    m_actionCombo->setCurrentIndex(0);

    addOkCancelButtons(this, layout);

    setLayout(layout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int RGBImageOnLoadActionDialog::getAction() const
{
    return m_actionCombo->currentIndex() + 1;
}

bool RGBImageOnLoadActionDialog::storeAsDefault() const
{
    return m_defaultCheck->isChecked();
}
