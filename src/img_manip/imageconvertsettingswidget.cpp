/*
 * Builds the convert controls on top of ImageSettingsWidget's palette, extension and folder parts:
 * a palette column with a combo and one detail row, a mode column with an interpolate box, and
 * optional extension and folder rows. These are laid out as one form or as group boxes.
 * buildConverter reads the controls into a new ImageConverter. getSettingsString and applySettings
 * save and restore the same controls as key lines.
 */
#include "img_manip/imageconvertsettingswidget.h"

#include "img_manip/imageconverter.h"
#include "utils/qt/widgets/dialogsettingsio.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

// Palette combo items.
enum PaletteMethod { GRAYSCALE, EXTENDED_GRAYSCALE, LAST_PALETTE, FROM_DB, FROM_FILE };

} // namespace

ImageConvertSettingsWidget::ImageConvertSettingsWidget(QWidget* parent, PaletteDB* collection,
    const Palette<unsigned int>& palette, bool formLayout, bool withExtension, bool withFolder,
    bool currentPaletteLabel)
    : ImageSettingsWidget(parent, collection, palette, withExtension, withFolder)
{
    auto* paletteBox = new QWidget;
    auto* paletteLayout = new QVBoxLayout(paletteBox);
    paletteLayout->setContentsMargins(0, 0, 0, 0);
    paletteLayout->addWidget(
        createPaletteCombo(firstPaletteItems(currentPaletteLabel) + namedPaletteItems()));
    // Two blank labels let the panel keep roughly the height of a collection or file row when the
    // chosen method needs no name.
    m_placeholderRow = new QWidget(paletteBox);
    auto* placeholder = new QHBoxLayout(m_placeholderRow);
    placeholder->setContentsMargins(0, 0, 0, 0);
    placeholder->addWidget(new QLabel(QStringLiteral(" "), m_placeholderRow));
    placeholder->addWidget(new QLabel(QStringLiteral(" "), m_placeholderRow));
    m_collectionRow = createCollectionRow();
    m_fileRow = createFileRow();
    // All three rows start hidden; showPalettePanel shows the one that matches the combo index.
    for (QWidget* row : { m_placeholderRow, m_collectionRow, m_fileRow }) {
        paletteLayout->addWidget(row);
        row->hide();
    }
    paletteLayout->addStretch();

    auto* modeBox = new QWidget;
    auto* modeLayout = new QVBoxLayout(modeBox);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    m_modeCombo = new QComboBox(modeBox);
    m_modeCombo->addItems({ tr("Indexed"), tr("Continuous") });
    m_interpolateBox = new QCheckBox(tr("Interpolate colors"), modeBox);
    // Disabled at first because the mode combo starts on "Indexed"; setMode enables it only for
    // "Continuous".
    m_interpolateBox->setEnabled(false);
    modeLayout->addWidget(m_modeCombo);
    modeLayout->addWidget(m_interpolateBox);

    // Rows in their order: label of the form, title of the group box, content.
    std::vector<std::pair<QString, QWidget*>> rows { { tr("Destination palette"), paletteBox },
        { tr("Destination mode"), modeBox } };
    // The base widget creates the extension combo and folder row only when asked, so null means
    // that row is left out.
    if (extensionCombo() != nullptr)
        rows.emplace_back(tr("Destination format"), extensionCombo());
    if (folderRow() != nullptr)
        rows.emplace_back(tr("Destination folder"), folderRow());
    if (formLayout) {
        auto* form = new QFormLayout(this);
        form->setContentsMargins(0, 0, 0, 0);
        for (const auto& [title, content] : rows)
            form->addRow(title + QLatin1Char(':'), content);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        for (const auto& [title, content] : rows) {
            auto* group = new QGroupBox(title);
            auto* layout = new QVBoxLayout(group);
            layout->addWidget(content);
            column->addWidget(group);
            // The minimum keeps the palette group from shrinking when the visible detail row
            // changes.
            if (content == paletteBox)
                group->setMinimumHeight(86);
        }
        column->addStretch();
    }

    // Both signals land in setMode, which ignores its argument and rereads the combo, so toggling
    // the checkbox also emits modeChanged.
    connect(m_modeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ImageConvertSettingsWidget::setMode);
    connect(m_interpolateBox, &QCheckBox::stateChanged, this, &ImageConvertSettingsWidget::setMode);
}

ImageConverter* ImageConvertSettingsWidget::buildConverter() const
{
    auto* converter = new ImageConverter(m_collection);
    // Combo index follows PaletteMethod, 0 to 4. Any other index leaves the grayscale palette the
    // converter starts with.
    switch (m_paletteCombo->currentIndex()) {
    case GRAYSCALE:
        converter->setGrayscale();
        break;
    case EXTENDED_GRAYSCALE:
        converter->setExtendedGrayscale();
        break;
    case LAST_PALETTE:
        converter->setPalette(m_palette);
        break;
    case FROM_DB:
        converter->setPaletteFromDB(m_collectionEdit->text());
        break;
    case FROM_FILE:
        converter->setPaletteFromFile(m_fileEdit->text());
        break;
    default:
        break;
    }
    converter->setMode(mode(), m_interpolateBox->isChecked());
    return converter;
}

VXImage::ImageMode ImageConvertSettingsWidget::mode() const
{
    // Only index 1 means continuous; index 0, or -1 from an empty combo, gives indexed.
    return m_modeCombo->currentIndex() == 1 ? VXImage::MODE_CONTINUOUS : VXImage::MODE_INDEXED_8BIT;
}

void ImageConvertSettingsWidget::setMode(int)
{
    m_interpolateBox->setEnabled(mode() == VXImage::MODE_CONTINUOUS);
    emit modeChanged(mode());
}

void ImageConvertSettingsWidget::showPalettePanel(int index)
{
    m_placeholderRow->setVisible(index == GRAYSCALE || index == EXTENDED_GRAYSCALE || index == LAST_PALETTE);
    m_collectionRow->setVisible(index == FROM_DB);
    m_fileRow->setVisible(index == FROM_FILE);
}

QString ImageConvertSettingsWidget::getSettingsString() const
{
    // Example: "Continuous" with interpolation off starts "mode:1\ninterpolate:0\n", followed by
    // the palette lines.
    QString text = QStringLiteral("mode:%1\ninterpolate:%2\n")
                       .arg(m_modeCombo->currentIndex())
                       .arg(m_interpolateBox->isChecked() ? 1 : 0)
        + paletteSettingsLines();
    if (extensionCombo() != nullptr)
        text += QStringLiteral("extension:%1\n").arg(destExtensionIndex());
    if (folderRow() != nullptr)
        text += QStringLiteral("folder:%1\n").arg(getDestFolder());
    return text;
}

bool ImageConvertSettingsWidget::applySettings(const std::vector<std::pair<QString, QString>>& settings)
{
    // Defaults are the current values, so a key missing from settings leaves its control
    // unchanged.
    int mode = m_modeCombo->currentIndex();
    int interpolate = m_interpolateBox->isChecked() ? 1 : 0;
    int extension = destExtensionIndex();
    QString folder = getDestFolder();
    DialogSettingsReader reader(settings);
    reader.index(QStringLiteral("mode"), m_modeCombo->count(), &mode)
        .integer(QStringLiteral("interpolate"), &interpolate);
    const PaletteChoice choice = readPaletteChoice(reader, false);
    if (extensionCombo() != nullptr)
        reader.index(QStringLiteral("extension"), extensionCount(), &extension);
    if (folderRow() != nullptr)
        reader.text(QStringLiteral("folder"), &folder);
    // Nothing is applied when any key was refused, so a bad text leaves every control as it was.
    if (!reader.ok())
        return false;
    std::vector<QWidget*> controls = paletteControls();
    controls.insert(controls.end(), { m_modeCombo, m_interpolateBox });
    // Blocked so that none of these controls' change signals reach their slots while the values
    // are set.
    DialogSettingsIO::blockWidgetSignals(true, controls);
    m_modeCombo->setCurrentIndex(mode);
    m_interpolateBox->setChecked(interpolate == 1);
    setPaletteChoice(choice);
    setDestExtensionIndex(extension);
    setDestFolder(folder);
    // setMode is never reached while signals are blocked, so the checkbox's enabled state is set
    // here. this->mode() is needed because the local mode hides the member function.
    m_interpolateBox->setEnabled(this->mode() == VXImage::MODE_CONTINUOUS);
    DialogSettingsIO::blockWidgetSignals(false, controls);
    return true;
}
