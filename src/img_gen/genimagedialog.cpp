/*
 * Builds the shared frame of the generator dialogs. buildLayout places a subclass's view and
 * controls between the settings store and the OK/Cancel row. It also adds the size, mode and
 * stretch controls that createImageControls makes. The image controls have a settings round trip
 * in writeImageSettings and readImageSettings. createImage hands the chosen size and mode to the
 * view's off-screen render, so buildLayout must run before any of these members are used.
 */
#include "img_gen/genimagedialog.h"

#include "img_gen/genimagewidget.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextStream>
#include <QVBoxLayout>

namespace
{

constexpr int MIN_SIZE = 8;
constexpr int MAX_SIZE = 10000;
// Both size boxes start at this value.
constexpr int INITIAL_SIZE = 512;
constexpr int VIEW_SIZE = 320;

// Image mode per combo index.
constexpr VXImage::ImageMode MODES[]
    = { VXImage::MODE_INDEXED_8BIT, VXImage::MODE_CONTINUOUS, VXImage::MODE_RGB };

QSpinBox* sizeBox(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(MIN_SIZE, MAX_SIZE);
    box->setValue(INITIAL_SIZE);
    box->setMaximumWidth(100);
    return box;
}

// A widget with a box layout without margins, aligned to the top.
template <typename Layout> Layout* boxOn(QWidget* widget)
{
    auto* layout = new Layout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    return layout;
}

} // namespace

GenImageDialog::GenImageDialog(QWidget* parent, const QString& title)
    : QDialog(parent)
{
    setWindowTitle(title);
    // Only the context-help hint is cleared; every other window flag is kept.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

QWidget* GenImageDialog::createImageControls()
{
    auto* widget = new QWidget(this);
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* sizeGroup = new QGroupBox(tr("Image size"), widget);
    auto* sizeGrid = new QGridLayout(sizeGroup);
    m_width = sizeBox(sizeGroup);
    m_height = sizeBox(sizeGroup);
    sizeGrid->addWidget(new QLabel(tr("Width:"), sizeGroup), 0, 0);
    sizeGrid->addWidget(m_width, 0, 1);
    sizeGrid->addWidget(new QLabel(tr("Height:"), sizeGroup), 1, 0);
    sizeGrid->addWidget(m_height, 1, 1);
    layout->addWidget(sizeGroup);

    auto* modeGroup = new QGroupBox(tr("Image mode"), widget);
    auto* modeGrid = new QGridLayout(modeGroup);
    m_mode = new QComboBox(modeGroup);
    m_mode->addItems({ tr("Indexed"), tr("Continuous"), tr("RGB") });
    m_stretch = new QCheckBox(modeGroup);
    // The grid rows used are 2 and 4; empty rows in between take no space.
    modeGrid->addWidget(new QLabel(tr("Mode:"), modeGroup), 2, 0);
    modeGrid->addWidget(m_mode, 2, 1);
    modeGrid->addWidget(new QLabel(tr("Stretch:"), modeGroup), 4, 0);
    modeGrid->addWidget(m_stretch, 4, 1);
    layout->addWidget(modeGroup);

    // Each mode change re-evaluates whether the stretch box applies.
    connect(m_mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &GenImageDialog::updateImageControls);
    // The combo starts at Indexed, so this leaves the stretch box disabled until Continuous is
    // picked.
    updateImageControls(0);
    return widget;
}

void GenImageDialog::buildLayout(QSqlDatabase* db, int presetCount, GenImageWidget* view, QWidget* controls)
{
    // m_view must be set here before createImage can render.
    m_view = view;
    auto* layout = new QVBoxLayout;
    // The dialog is passed as the store's parent interface, through which the store asks the
    // dialog to write and read its settings.
    m_settingsWidget = new DialogSettingsIO(this, db, presetCount);
    layout->addWidget(m_settingsWidget);
    layout->addWidget(DialogSettingsIO::createLine());

    auto* body = new QWidget(this);
    body->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* bodyLayout = boxOn<QHBoxLayout>(body);
    auto* left = new QWidget(body);
    auto* leftLayout = boxOn<QVBoxLayout>(left);
    // Reparenting puts the view under the dialog's widget tree, which then deletes it.
    view->setParent(left);
    view->setMinimumSize(VIEW_SIZE, VIEW_SIZE);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    leftLayout->addWidget(view);
    leftLayout->addStretch();
    bodyLayout->addWidget(left);
    controls->setParent(body);
    bodyLayout->addWidget(controls);
    layout->addWidget(body);

    // The image controls are created after m_view is set, and their signal connection calls
    // updateImageControls at once.
    layout->addWidget(createImageControls());

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Reset | QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setCenterButtons(true);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &GenImageDialog::reset);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    setLayout(layout);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // SetFixedSize makes the dialog follow its layout's size hint and blocks the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void GenImageDialog::reset()
{
    // Reset does not restore hard-coded defaults; it reapplies whatever the store holds as its
    // first entry.
    m_settingsWidget->loadFirstEntry();
}

void GenImageDialog::updateImageControls(int)
{
    m_stretch->setEnabled(getImageMode() == VXImage::MODE_CONTINUOUS);
}

VXImage::ImageMode GenImageDialog::getImageMode() const
{
    const int index = m_mode->currentIndex();
    // An index outside 0..2, such as -1 for an empty combo, falls back to indexed 8-bit.
    return index >= 0 && index < 3 ? MODES[index] : VXImage::MODE_INDEXED_8BIT;
}

void GenImageDialog::writeImageSettings(QTextStream& out) const
{
    out << "xsize:" << m_width->value() << "\n";
    out << "ysize:" << m_height->value() << "\n";
    // The mode is saved as the enum's integer value, not the combo index; readImageSettings maps
    // it back through MODES.
    out << "mode:" << static_cast<int>(getImageMode()) << "\n";
    out << "stretch:" << (m_stretch->isChecked() ? 1 : 0) << "\n";
}

bool GenImageDialog::readImageSettings(const std::vector<std::pair<QString, QString>>& pairs)
{
    // The current values are the defaults, so a key missing from the pairs leaves its control as
    // it is.
    int width = m_width->value();
    int height = m_height->value();
    int mode = static_cast<int>(getImageMode());
    int stretch = m_stretch->isChecked() ? 1 : 0;
    DialogSettingsReader reader(pairs);
    reader.clamped(QStringLiteral("xsize"), MIN_SIZE, MAX_SIZE, &width)
        .clamped(QStringLiteral("ysize"), MIN_SIZE, MAX_SIZE, &height)
        .integer(QStringLiteral("mode"), &mode)
        .integer(QStringLiteral("stretch"), &stretch);
    // The reader is checked before any setter runs, so a bad value changes none of the controls.
    if (!reader.ok())
        return false;
    m_width->setValue(width);
    m_height->setValue(height);
    // Mode 3 arises only inside the render; other numbers leave the combo alone.
    for (int index = 0; index < 3; ++index) {
        if (MODES[index] == mode)
            m_mode->setCurrentIndex(index);
    }
    // Called explicitly because setChecked and an unchanged combo index emit no
    // currentIndexChanged, and the stretch box's enabled state must match the mode.
    m_stretch->setChecked(stretch != 0);
    updateImageControls(0);
    return true;
}

VXImage* GenImageDialog::createImage()
{
    // The busy cursor lasts until the render returns, since the guard lives for the whole call.
    BusyCursor busy;
    return m_view->renderToImage(m_width->value(), m_height->value(), getImageMode(), m_stretch->isChecked());
}

void GenImageDialog::setPrompts(VexilloraPrompts* prompts)
{
    m_settingsWidget->setPrompts(prompts);
}
