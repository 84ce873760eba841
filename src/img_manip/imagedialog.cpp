#include "img_manip/imagedialog.h"

#include "app/imagelabel.h"
#include "img_manip/imagesettingswidget.h"
#include "model/imageoperations.h"
#include "model/vximage.h"
#include "utils/qt/colorwidgets/palettebar.h"
#include "utils/qt/widgets/dialogbuttons.h"
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstring>
#include <new>

namespace
{

// Each scroll bar drives the other; setting the value a bar already has emits
// nothing, which ends the round trip.
void couple(QScrollBar* a, QScrollBar* b)
{
    QObject::connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    QObject::connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
}

// Qt turns a 12-megapixel picture into a pixmap through a general per-pixel
// conversion that takes about half a second. Pictures painted from a palette
// are opaque: their 32-bit pixels are RGB32 as they stand, and an 8-bit
// picture needs one table lookup per pixel. Writes into out, which keeps its
// pixels when the size is the same: fresh memory for a large picture costs
// more than filling it. False for other formats.
bool copyOpaque(const QImage& picture, QImage& out)
{
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    if (!indexed && picture.format() != QImage::Format_ARGB32)
        return false;
    if (out.size() != picture.size()) {
        QImage fresh(picture.size(), QImage::Format_RGB32);
        // Qt tells of memory it could not get only by a null picture.
        if (fresh.isNull())
            throw std::bad_alloc();
        out = std::move(fresh);
    }
    QVector<QRgb> table = picture.colorTable();
    table.resize(256); // a byte past the table shows black, as Qt shows it
    const QRgb* colours = table.constData();
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        if (indexed) {
            const uchar* in = picture.constScanLine(y);
            for (int x = 0; x < picture.width(); ++x)
                row[x] = 0xFF000000u | colours[in[x]];
        } else {
            std::memcpy(row, picture.constScanLine(y), static_cast<size_t>(picture.width()) * 4);
        }
    }
    return true;
}

// A strip of 256 cells of 2 pixels in a scroll area of its height and a
// scroll bar.
PaletteBar* createStrip(QScrollArea** area)
{
    auto* strip = new PaletteBar(2, 16, 256, 0, 0);
    *area = new QScrollArea;
    (*area)->setBackgroundRole(QPalette::Window);
    (*area)->setFrameShadow(QFrame::Plain);
    (*area)->setFrameShape(QFrame::NoFrame);
    (*area)->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (*area)->setFixedHeight(32);
    (*area)->setWidget(strip);
    return strip;
}

ImageLabel* createImageLabel(QScrollArea** area)
{
    auto* label = new ImageLabel;
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setBackgroundRole(QPalette::Base);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setScaledContents(true);
    *area = new QScrollArea;
    (*area)->setBackgroundRole(QPalette::Dark);
    (*area)->setWidget(label);
    return label;
}

} // namespace

ImageDialog::ImageDialog(
    QWidget* parent, QSqlDatabase* db, VXImage* image, int presetCount, VexilloraPrompts* prompts)
    : QDialog(parent)
    , m_shown(hasTranslucentPixels(image) ? toRGB(image) : nullptr)
    , m_image(m_shown ? m_shown.get() : image)
    , m_prompts(promptsOrQt(prompts))
{
    setWindowTitle(tr("Convert image"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_image->extractPalette(m_sourceColors);
    m_settingsWidget = new DialogSettingsIO(this, db, presetCount);
    m_settingsWidget->setPrompts(m_prompts);
}

ImageDialog::~ImageDialog() = default;

VXImage* ImageDialog::getImage() const
{
    return m_result.get();
}

void ImageDialog::accept()
{
    if (m_result) {
        QDialog::accept();
        return;
    }
    const QString keep = tr("Choose other settings, or Cancel to keep the image as it is.");
    if (m_lastPreviewOutOfMemory) {
        m_prompts->critical(this, tr("Not enough memory"),
            tr("There was not enough memory for a preview, so there is no result to apply.\n") + keep);
    } else {
        m_prompts->critical(this, tr("No result"),
            tr("No preview could be made with these settings, so there is no result to apply.\n") + keep);
    }
}

QString ImageDialog::getSettingsID() const
{
    return QStringLiteral("image_format_convert");
}

QString ImageDialog::getSettingsString() const
{
    return m_controls->getSettingsString();
}

bool ImageDialog::applySettings(std::vector<std::pair<QString, QString>>& settings)
{
    if (!m_controls->applySettings(settings))
        return false;
    // build() shows the first preview once the last settings are in.
    if (!m_building)
        preview();
    return true;
}

void ImageDialog::build(ImageSettingsWidget* controls)
{
    m_controls = controls;
    m_controls->setPrompts(m_prompts);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_settingsWidget);
    layout->addWidget(DialogSettingsIO::createLine());

    auto* row = new QHBoxLayout;
    auto* column = new QVBoxLayout;
    auto* settingsColumn = new QWidget;
    // 200 pixels, or what the settings widget needs to show its texts whole.
    settingsColumn->setMinimumWidth(200);
    settingsColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_controls);
    column->addStretch();
    settingsColumn->setLayout(column);
    row->addWidget(settingsColumn, 0);
    row->addWidget(createPreviewArea(), 1);
    layout->addLayout(row);

    addOkCancelButtons(this, layout);
    resize(960, 640);

    m_settingsWidget->restoreLastSettings();
    m_building = false;
    preview();
}

QWidget* ImageDialog::createPreviewArea()
{
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    QScrollArea* sourceStrip = nullptr;
    QScrollArea* resultStrip = nullptr;
    layout->addWidget(new QLabel(tr("Original colors")));
    m_sourceBar = createStrip(&sourceStrip);
    m_sourceBar->setPalette(m_sourceColors);
    layout->addWidget(sourceStrip);
    layout->addWidget(new QLabel(tr("Resulting palette")));
    m_resultBar = createStrip(&resultStrip);
    layout->addWidget(resultStrip);
    couple(sourceStrip->horizontalScrollBar(), resultStrip->horizontalScrollBar());

    QScrollArea* sourceArea = nullptr;
    QScrollArea* previewArea = nullptr;
    m_sourceLabel = createImageLabel(&sourceArea);
    m_previewLabel = createImageLabel(&previewArea);
    m_previewLabel->setObjectName(QStringLiteral("preview"));
    couple(sourceArea->horizontalScrollBar(), previewArea->horizontalScrollBar());
    couple(sourceArea->verticalScrollBar(), previewArea->verticalScrollBar());
    auto* images = new QHBoxLayout;
    images->addWidget(sourceArea);
    images->addWidget(previewArea);
    layout->addLayout(images, 1);

    if (const QImage* picture = m_image->getQImage()) {
        m_sourceLabel->setPixmap(QPixmap::fromImage(*picture));
        m_sourceLabel->adjustSize();
    }
    return area;
}

void ImageDialog::controlChanged()
{
    settingsChanged();
    preview();
}

void ImageDialog::setNewPalette(const Palette<unsigned int>& palette)
{
    m_resultBar->setPalette(palette);
}

QPixmap ImageDialog::previewPixmap(const VXImage& image)
{
    const QImage* picture = image.getQImage();
    if (picture == nullptr)
        return QPixmap();
    const QPixmap shown = copyOpaque(*picture, m_previewPicture) ? QPixmap::fromImage(m_previewPicture)
                                                                 : QPixmap::fromImage(*picture);
    // Qt tells of memory it could not get only by a null pixmap.
    if (shown.isNull())
        throw std::bad_alloc();
    return shown;
}

void ImageDialog::showResult(std::unique_ptr<VXImage> result, Palette<unsigned int> palette)
{
    // The label lets go of the last preview, so that its pixels are painted
    // over in place rather than copied first.
    m_previewLabel->clear();
    try {
        m_previewLabel->setPixmap(previewPixmap(*result));
    } catch (const std::bad_alloc&) {
        // The last preview goes back, painted again where the new one began.
        if (m_result)
            m_previewLabel->setPixmap(previewPixmap(*m_result));
        throw;
    }
    m_result = std::move(result);
    setNewPalette(palette);
    m_previewLabel->adjustSize();
}

void ImageDialog::showErrors(const PaletteSourceErrors& errors)
{
    ImageSettingsWidget::reportErrors(m_prompts, this, errors);
}

void ImageDialog::showOutOfMemory()
{
    m_prompts->critical(this, tr("Not enough memory"),
        tr("There is not enough memory for this preview. The last preview stays as it was."));
}
