/*
 * Builds the quantise dialog's settings column: a palette combo whose side panels appear for the
 * quantised, collection, file and black-and-white choices, a dither combo, a format combo, and the
 * optional extension and folder groups. Each control change is passed on as one of the widget's
 * own signals. buildQuantisizer reads every control into a new ImageQuantisizer that the caller
 * then owns. Settings are stored as combo indices through getSettingsString and restored by
 * applySettings, which reads and checks everything before it touches any control.
 */
#include "img_manip/imagequantisizesettingswidget.h"

#include "img_manip/imagequantisizer.h"
#include "utils/qt/widgets/dialogsettingsio.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/spinboxtypingpause.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Palette combo items.
enum PaletteMethod {
    // The enumerators follow the palette combo's items in order, because buildQuantisizer and
    // showPalettePanel compare the combo's current index against them; adding an item anywhere but
    // the end shifts every later choice.
    GRAYSCALE,
    EXTENDED_GRAYSCALE,
    LAST_PALETTE,
    QUANTIZED,
    FROM_DB,
    FROM_FILE,
    FROM_IMAGE,
    BLACK_WHITE,
};

// The ditherer of each dither combo item, by the name the item shows: 0
// nearest, 1..8 the error-diffusion kernels Atkinson, Burkes, Floyd-Steinberg,
// Jarvis-Judice-Ninke, two-row Sierra, Sierra, Sierra Lite, Stucki, 9..12 the
// Bayer matrices. Settings keep the item, so a stored choice keeps its name.
const int DITHER_METHOD_OF_ITEM[] = { 0, 3, 2, 4, 8, 6, 5, 7, 1, 9, 10, 11, 12 };

// The group and its layout take content as their child, so the column owns everything through Qt's
// parent chain.
QGroupBox* addGroup(QVBoxLayout* column, const QString& title, QWidget* content)
{
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    column->addWidget(group);
    return group;
}

} // namespace

ImageQuantisizeSettingsWidget::ImageQuantisizeSettingsWidget(QWidget* parent, PaletteDB* collection,
    const Palette<unsigned int>& palette, int maximumPaletteSize, bool withExtension, bool withFolder,
    bool currentPaletteLabel)
    : ImageSettingsWidget(parent, collection, palette, withExtension, withFolder)
{
    // 200 pixels, or wider where a font needs more for the longest item.
    setMinimumWidth(200);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* paletteGroup = new QGroupBox(tr("Destination palette"));
    paletteGroup->setMinimumHeight(120);
    auto* paletteLayout = new QVBoxLayout(paletteGroup);
    // The item order here must match PaletteMethod: three first items, Quantized at 3, two
    // named-palette items, then From image and B/W.
    paletteLayout->addWidget(
        createPaletteCombo(firstPaletteItems(currentPaletteLabel) + QStringList { tr("Quantized") }
            + namedPaletteItems() + QStringList { tr("From image"), tr("B/W") }));
    m_blackWhitePanel = new QWidget(paletteGroup);
    m_collectionPanel = createCollectionRow();
    m_filePanel = createFileRow();
    m_quantizedPanel = new QWidget(paletteGroup);
    auto* form = new QFormLayout(m_quantizedPanel);
    form->setContentsMargins(0, 0, 0, 0);
    // A label that leaves its field too little room goes above it.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_methodCombo = new QComboBox(m_quantizedPanel);
    m_methodCombo->setObjectName(QStringLiteral("quantizeMethodCombo"));
    m_methodCombo->addItems({ tr("Median cut"), tr("Popularity"), tr("Wu"), tr("Distinct HSV") });
    form->addRow(tr("Method:"), m_methodCombo);
    m_sizeSpin = new QSpinBox(m_quantizedPanel);
    m_sizeSpin->setObjectName(QStringLiteral("paletteSizeSpin"));
    // Each value quantises the whole image again.
    new SpinBoxTypingPause(m_sizeSpin);
    // QSpinBox clamps the starting 256 into the range, so a maximum of 64 starts the spin box at
    // 64.
    m_sizeSpin->setRange(2, maximumPaletteSize);
    m_sizeSpin->setValue(256);
    // A maximum below 16 would make the step 0, which stops the arrows.
    m_sizeSpin->setSingleStep(std::max(1, maximumPaletteSize * 16 / 256));
    m_sizeSpin->setMaximumWidth(100);
    form->addRow(tr("Palette size:"), m_sizeSpin);
    // All four panels start hidden; showPalettePanel shows the one that matches the palette
    // choice.
    for (QWidget* panel : { m_blackWhitePanel, m_collectionPanel, m_filePanel, m_quantizedPanel }) {
        paletteLayout->addWidget(panel);
        panel->hide();
    }
    column->addWidget(paletteGroup);

    m_ditherCombo = new QComboBox;
    // These items are in display order, not in the quantiser's numbering; DITHER_METHOD_OF_ITEM
    // translates between the two. For example, item 1, Floyd-Steinberg, becomes method 3, the
    // third error-diffusion kernel.
    m_ditherCombo->addItems({ tr("Nearest"), tr("Floyd-Steinberg"), tr("Burkes"),
        tr("Jarvis, Judice & Ninke"), tr("Stucki"), tr("Sierra"), tr("Two Row Sierra"), tr("Sierra Lite"),
        tr("Atkinson"), tr("Bayer2"), tr("Bayer3"), tr("Bayer4"), tr("Bayer8") });
    addGroup(column, tr("Dithering"), m_ditherCombo);

    m_formatCombo = new QComboBox;
    m_formatCombo->addItems({ tr("Indexed"), tr("Continuous") });
    addGroup(column, tr("Destination format"), m_formatCombo);
    // The extension combo gets a second group with the same "Destination format" title, below the
    // indexed/continuous choice.
    if (extensionCombo() != nullptr)
        addGroup(column, tr("Destination format"), extensionCombo());
    if (folderRow() != nullptr)
        addGroup(column, tr("Destination folder"), folderRow());
    column->addStretch();

    // QOverload picks the int form of each signal; each receiving slot only re-emits the value as
    // the widget's own signal.
    connect(m_methodCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ImageQuantisizeSettingsWidget::setQuantisizeMethod);
    connect(m_sizeSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
        &ImageQuantisizeSettingsWidget::setValueChanged);
    connect(m_ditherCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ImageQuantisizeSettingsWidget::setDitherMethod);
    connect(m_formatCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ImageQuantisizeSettingsWidget::setMode);
}

ImageQuantisizer* ImageQuantisizeSettingsWidget::buildQuantisizer() const
{
    auto* quantisizer = new ImageQuantisizer(m_collection);
    // An index outside the enumerators, such as -1 for an empty combo, hits the default case and
    // keeps the constructor's grayscale palette, method 0.
    switch (m_paletteCombo->currentIndex()) {
    case GRAYSCALE:
        quantisizer->setGrayscale();
        break;
    case EXTENDED_GRAYSCALE:
        quantisizer->setExtendedGrayscale();
        break;
    case LAST_PALETTE:
        quantisizer->setPalette(m_palette);
        break;
    case QUANTIZED:
        quantisizer->setQuantized(m_methodCombo->currentIndex(), m_sizeSpin->value());
        break;
    case FROM_DB:
        quantisizer->setPaletteFromDB(m_collectionEdit->text());
        break;
    case FROM_FILE:
        quantisizer->setPaletteFromFile(m_fileEdit->text());
        break;
    case FROM_IMAGE:
        quantisizer->setPaletteFromImage();
        break;
    case BLACK_WHITE:
        quantisizer->setBlackWhite();
        break;
    default:
        break;
    }
    // Turns the shown item into the quantiser's method number; the stored settings keep the item
    // index instead.
    quantisizer->setDitherMethod(DITHER_METHOD_OF_ITEM[m_ditherCombo->currentIndex()]);
    quantisizer->setFormat(
        m_formatCombo->currentIndex() == 0 ? VXImage::MODE_INDEXED_8BIT : VXImage::MODE_CONTINUOUS, false);
    return quantisizer;
}

void ImageQuantisizeSettingsWidget::setMode(int)
{
    // Only index 1 counts as continuous; every other index, -1 included, gives indexed 8-bit.
    emit formatChanged(
        m_formatCombo->currentIndex() == 1 ? VXImage::MODE_CONTINUOUS : VXImage::MODE_INDEXED_8BIT);
}

void ImageQuantisizeSettingsWidget::setDitherMethod(int method)
{
    emit ditherMethodChanged(method);
}

void ImageQuantisizeSettingsWidget::setQuantisizeMethod(int method)
{
    emit quantisizeMethodChanged(method);
}

void ImageQuantisizeSettingsWidget::setValueChanged(int value)
{
    emit valueChanged(value);
}

void ImageQuantisizeSettingsWidget::showPalettePanel(int index)
{
    // At most one panel is visible. Grayscale, extended grayscale, the last palette and From image
    // show none.
    m_quantizedPanel->setVisible(index == QUANTIZED);
    m_collectionPanel->setVisible(index == FROM_DB);
    m_filePanel->setVisible(index == FROM_FILE);
    m_blackWhitePanel->setVisible(index == BLACK_WHITE);
}

QString ImageQuantisizeSettingsWidget::getSettingsString() const
{
    // For example, format item 1 and dither item 2 give "format:1\n", then the palette lines, then
    // "dither:2\n".
    return QStringLiteral("format:%1\n").arg(m_formatCombo->currentIndex()) + paletteSettingsLines()
        + QStringLiteral("dither:%1\n").arg(m_ditherCombo->currentIndex());
}

bool ImageQuantisizeSettingsWidget::applySettings(const std::vector<std::pair<QString, QString>>& settings)
{
    // format and dither start from the current indices, and the reader may overwrite them with the
    // stored values, bounded by each combo's count.
    int format = m_formatCombo->currentIndex();
    int dither = m_ditherCombo->currentIndex();
    DialogSettingsReader reader(settings);
    reader.index(QStringLiteral("format"), m_formatCombo->count(), &format)
        .index(QStringLiteral("dither"), m_ditherCombo->count(), &dither);
    const PaletteChoice choice = readPaletteChoice(reader, true);
    // Everything is checked before any control changes, so a refused set of settings leaves the
    // widget as it was.
    if (!reader.ok())
        return false;
    std::vector<QWidget*> controls = paletteControls();
    controls.insert(controls.end(), { m_formatCombo, m_ditherCombo });
    // Signals are blocked so that setting three controls does not start three previews;
    // ImageDialog::applySettings previews once after this returns true.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_formatCombo->setCurrentIndex(format);
    setPaletteChoice(choice);
    m_ditherCombo->setCurrentIndex(dither);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    return true;
}
