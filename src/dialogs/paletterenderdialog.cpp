/*
 * Builds a settings dialog whose spin boxes and background colour define how a palette is drawn,
 * with a PaletteView preview that renders the picture getImage returns. Each change slot re-reads
 * all boxes of its group and passes them to the preview with a true last argument. It then lets
 * updateOkButton mirror whether the preview can show the layout, and marks the settings changed.
 * applySettings reads all ten keys first and leaves everything untouched if the reader fails.
 * Otherwise it sets the boxes with their signals blocked and passes the sizes with false, so the
 * layout is rendered once. sizeBoxes supplies the same nine boxes and keys for both writing and
 * reading the settings text.
 */
#include "dialogs/paletterenderdialog.h"

#include "utils/qt/colorwidgets/colorpushbutton.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/livecolordialog.h"
#include "utils/qt/widgets/vexilloraprompts.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace
{

// Upper bound of every size box: padding and spacing run 0–1000, cell sizes and columns 1–1000.
constexpr int kMaxSize = 1000;

/// A group box with one labelled spin box per row; the boxes are returned in order.
template <std::size_t N>
std::array<QSpinBox*, N> addBoxGroup(QWidget* parent, QVBoxLayout* layout, const QString& title,
    const std::array<QString, N>& labels, int minimum, int value)
{
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    // Value-initialised, so every slot is null until the loop fills it; the loop fills all N.
    std::array<QSpinBox*, N> boxes {};
    for (std::size_t i = 0; i < N; ++i) {
        grid->addWidget(new QLabel(labels[i], group), static_cast<int>(i), 0);
        boxes[i] = new QSpinBox(group);
        // The minimum is 0 for padding and spacing but 1 for cell sizes and columns, so a cell is
        // never zero pixels wide and a row never has zero columns.
        boxes[i]->setRange(minimum, kMaxSize);
        boxes[i]->setSingleStep(1);
        boxes[i]->setValue(value);
        // Caps each box at 100 pixels wide so the groups stay narrow beside the preview.
        boxes[i]->setMaximumWidth(100);
        grid->addWidget(boxes[i], static_cast<int>(i), 1);
    }
    layout->addWidget(group);
    return boxes;
}

} // namespace

PaletteRenderDialog::PaletteRenderDialog(
    QWidget* parent, const QString& title, QSqlDatabase* db, const Palette<unsigned int>& palette)
    : SettingsDialog(parent)
    , m_palette(palette)
{
    setWindowTitle(title);
    // The 9 is the count of the preset names that follow.
    QVBoxLayout* layout = createSettingsLayout(db, 9,
        { tr("square small (1x1)"), tr("square middle (8x8)"), tr("square big (16x16)"),
            tr("square middle (8x8) with offset"), tr("square big (16x16) with offset"), tr("line small (1)"),
            tr("line middle (8)"), tr("line big (16)"), tr("line big (1) with offset") });

    // Each column's widget, reached through parentWidget, is the parent of the groups put into
    // that column.
    const auto [leftLayout, rightLayout] = addTwoColumns(layout);
    QWidget* left = leftLayout->parentWidget();
    const auto padding = addBoxGroup<4>(
        left, leftLayout, tr("Padding"), { tr("Top:"), tr("Right:"), tr("Bottom:"), tr("Left:") }, 0, 0);
    m_paddingTop = padding[0];
    m_paddingRight = padding[1];
    m_paddingBottom = padding[2];
    m_paddingLeft = padding[3];
    const auto spacing
        = addBoxGroup<2>(left, leftLayout, tr("Spacing"), { tr("Vertical:"), tr("Horizontal:") }, 0, 0);
    m_spacingVertical = spacing[0];
    m_spacingHorizontal = spacing[1];
    // Width and height start at 16 pixels, and the columns box below also at 16, so the first
    // preview draws rows of 16 cells of 16 by 16 pixels.
    const auto size = addBoxGroup<2>(left, leftLayout, tr("Size"), { tr("Width:"), tr("Height:") }, 1, 16);
    m_cellWidth = size[0];
    m_cellHeight = size[1];
    m_columns = addBoxGroup<1>(left, leftLayout, tr("Shape"), { tr("Columns:") }, 1, 16)[0];
    auto* background = new QGroupBox(tr("Background"), left);
    auto* backgroundGrid = new QGridLayout(background);
    backgroundGrid->addWidget(new QLabel(tr("Color:"), background), 0, 0);
    // An empty icon in a fixed 16 by 16 button leaves a plain colour square; the setColor below
    // puts m_background on it.
    m_colorButton = new ColorPushButton(QIcon(), m_background, 16, background);
    m_colorButton->setFixedSize(16, 16);
    backgroundGrid->addWidget(m_colorButton, 0, 1);
    leftLayout->addWidget(background);
    m_colorButton->setColor(m_background);

    QWidget* right = rightLayout->parentWidget();
    rightLayout->addWidget(new QLabel(tr("Preview:"), right));
    // The preview starts from the boxes' initial values, so its first rendering matches the
    // controls before any settings are restored.
    m_preview = new PaletteView(m_palette, m_columns->value(), m_cellWidth->value(), m_cellHeight->value(),
        m_spacingHorizontal->value(), m_spacingVertical->value(), m_paddingTop->value(),
        m_paddingRight->value(), m_paddingBottom->value(), m_paddingLeft->value(), m_background);
    m_preview->setFrameShape(QFrame::NoFrame);
    m_preview->setBackgroundRole(QPalette::Base);
    // Ignored policies and scaled contents leave the preview's displayed size to the scroll area
    // instead of the picture's pixel size.
    m_preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_preview->setScaledContents(true);
    m_previewArea = new QScrollArea(right);
    m_previewArea->setBackgroundRole(QPalette::Dark);
    m_previewArea->setMinimumSize(200, 200);
    m_previewArea->setWidget(m_preview);
    rightLayout->addWidget(m_previewArea);

    // Kept so updateOkButton can disable OK while the layout cannot be rendered.
    m_okButton = addOkCancelButtons(this, layout)->button(QDialogButtonBox::Ok);

    // Every box of a group goes to one slot that re-reads the whole group, so the slots ignore
    // their int argument.
    for (QSpinBox* box : { m_paddingTop, m_paddingRight, m_paddingBottom, m_paddingLeft })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaletteRenderDialog::setPadding);
    for (QSpinBox* box : { m_spacingVertical, m_spacingHorizontal })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaletteRenderDialog::setSpacing);
    for (QSpinBox* box : { m_cellWidth, m_cellHeight })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaletteRenderDialog::setSize);
    connect(m_columns, QOverload<int>::of(&QSpinBox::valueChanged), this, &PaletteRenderDialog::setShape);
    connect(m_colorButton, &QPushButton::clicked, this, &PaletteRenderDialog::setColor);
    finishFixedLayout(layout);
}

QImage* PaletteRenderDialog::getImage() const
{
    return m_preview->getImage();
}

void PaletteRenderDialog::accept()
{
    // OK is disabled then, but Return may still reach the dialog.
    if (m_preview->isLayoutShown())
        QDialog::accept();
}

void PaletteRenderDialog::setPadding(int)
{
    // The true argument renders at once; applySettings passes false for each size and relies on
    // one rendering at the end.
    m_preview->setPadding(m_paddingTop->value(), m_paddingRight->value(), m_paddingBottom->value(),
        m_paddingLeft->value(), true);
    updateOkButton();
    settingsChanged();
}

void PaletteRenderDialog::setSpacing(int)
{
    // "Horizontal:" separates rows, "Vertical:" separates columns.
    m_preview->setSpacing(m_spacingHorizontal->value(), m_spacingVertical->value(), true);
    updateOkButton();
    settingsChanged();
}

void PaletteRenderDialog::setSize(int)
{
    m_preview->setCellSize(m_cellWidth->value(), m_cellHeight->value(), true);
    updateOkButton();
    settingsChanged();
}

void PaletteRenderDialog::setShape(int)
{
    m_preview->setColumns(m_columns->value(), true);
    updateOkButton();
    settingsChanged();
}

void PaletteRenderDialog::setColor()
{
    // Held so that a cancel restores the background after currentColorChanged overwrote it with
    // each previewed colour.
    const QColor kept = m_background;
    // The preview follows every colour the user points at.
    const QColor chosen = execLiveColorDialog(
        this, m_background, prompts(), [this](const QColor& shown) { currentColorChanged(shown); });
    if (chosen.isValid()) {
        m_background = chosen;
        // currentColorChanged has already marked the settings changed for every previewed colour;
        // accepting marks them once more for the final one.
        settingsChanged();
    } else {
        m_background = kept;
    }
    m_colorButton->setColor(m_background);
    // Outside applying, the preview gets the final colour, which undoes the last previewed one
    // after a cancel.
    if (!m_applying) {
        m_preview->setBackgroundColor(m_background);
        updateOkButton();
    }
}

void PaletteRenderDialog::currentColorChanged(QColor col)
{
    m_background = col;
    m_colorButton->setColor(m_background);
    m_preview->setBackgroundColor(m_background);
    updateOkButton();
    settingsChanged();
}

void PaletteRenderDialog::updateOkButton()
{
    m_okButton->setEnabled(m_preview->isLayoutShown());
}

std::array<std::pair<const char*, QSpinBox*>, 9> PaletteRenderDialog::sizeBoxes() const
{
    // This key order is the order of the lines getSettingsString writes and of the values
    // applySettings reads.
    return { { { "pad_top", m_paddingTop }, { "pad_right", m_paddingRight },
        { "pad_bottom", m_paddingBottom }, { "pad_left", m_paddingLeft }, { "spc_v", m_spacingVertical },
        { "spc_h", m_spacingHorizontal }, { "cell_width", m_cellWidth }, { "cell_height", m_cellHeight },
        { "columns", m_columns } } };
}

QString PaletteRenderDialog::getSettingsID() const
{
    return QStringLiteral("palette_render");
}

QString PaletteRenderDialog::getSettingsString() const
{
    QString text;
    for (const auto& [key, box] : sizeBoxes())
        text += QStringLiteral("%1:%2\n").arg(QLatin1String(key)).arg(box->value());
    // HexArgb writes "#aarrggbb", so the default white is stored as "#ffffffff" and alpha survives
    // the round trip.
    return text + QStringLiteral("bgcolor:") + m_background.name(QColor::HexArgb) + QLatin1Char('\n');
}

bool PaletteRenderDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    const auto sizes = sizeBoxes();
    std::array<int, 9> values {};
    DialogSettingsReader reader(settings);
    std::vector<QWidget*> boxes;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        QSpinBox* box = sizes[i].second;
        // Each value starts from its box, so a key absent from the text keeps that box's value; a
        // present one is limited to the box's range, e.g. "columns:5000" becomes 1000.
        values[i] = box->value();
        reader.clamped(QLatin1String(sizes[i].first), box->minimum(), box->maximum(), &values[i]);
        boxes.push_back(box);
    }
    QColor background = m_background;
    reader.color(QStringLiteral("bgcolor"), &background);
    // Checked before any widget is touched, so a refused text leaves the dialog exactly as it was.
    if (!reader.ok())
        return false;

    // Blocking keeps the change slots from rendering and marking the settings changed once for
    // each of the nine boxes.
    DialogSettingsIO::blockWidgetSignals(true, boxes);
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i].second->setValue(values[i]);
    m_background = background;
    m_colorButton->setColor(m_background);
    DialogSettingsIO::blockWidgetSignals(false, boxes);

    // One rendering for the whole layout.
    m_preview->setPadding(m_paddingTop->value(), m_paddingRight->value(), m_paddingBottom->value(),
        m_paddingLeft->value(), false);
    m_preview->setSpacing(m_spacingHorizontal->value(), m_spacingVertical->value(), false);
    m_preview->setCellSize(m_cellWidth->value(), m_cellHeight->value(), false);
    m_preview->setColumns(m_columns->value(), false);
    m_preview->setBackgroundColor(m_background);
    // Needed here because the blocked boxes sent no signals to the slots that normally update OK.
    updateOkButton();
    return true;
}
