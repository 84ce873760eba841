/*
 * Shows read-only facts about the current palette and image as a two-group tree. The constructor
 * builds a Palette group and an Image group of disabled string rows through addRow and keeps a
 * pointer to each row. updateValues later overwrites the texts of those rows. Every row is a
 * string property, so numbers are shown as formatted text. The manager owns the properties and is
 * deleted with the factory in the destructor, while the browser is left to whoever lays it out.
 */
#include "app/vxpropertywidget.h"

#include "model/vximage.h"
#include "qtpropertybrowser/qttreepropertybrowser.h"
#include "qtpropertybrowser/qtvarianteditorfactory.h"
#include "qtpropertybrowser/qtvariantproperty.h"
#include "qtpropertybrowser/qtvariantpropertymanager.h"

#include <QFileInfo>
#include <QLayout>

VXPropertyWidget::VXPropertyWidget(VexilloraMainWindow* /*window*/, int width)
    : QWidget(nullptr)
    , m_manager(new QtVariantPropertyManager)
    , m_factory(new QtVariantEditorFactory)
    , m_browser(new QtTreePropertyBrowser)
{
    m_browser->setFixedWidth(width);
    // Binding the factory to the manager gives rows editors; addRow disables every row, so they
    // can only be read.
    m_browser->setFactoryForManager(m_manager, m_factory);
    m_browser->setPropertiesWithoutValueMarked(true);
    m_browser->setRootIsDecorated(false);
    m_browser->setHeaderVisible(false);

    // The group header is itself a string property; its rows are attached as sub-properties, and
    // the order of the addRow calls is the order they are shown in.
    QtVariantProperty* palette = m_manager->addProperty(QVariant::String, tr("Palette"));
    m_browser->addProperty(palette);
    m_paletteName = addRow(palette, tr("Name"));
    m_paletteComment = addRow(palette, tr("Comment"));
    m_paletteFile = addRow(palette, tr("File"));
    m_paletteSize = addRow(palette, tr("Size"));

    QtVariantProperty* image = m_manager->addProperty(QVariant::String, tr("Image"));
    m_browser->addProperty(image);
    m_imageFile = addRow(image, tr("File"));
    m_imageHeight = addRow(image, tr("Height"));
    m_imageWidth = addRow(image, tr("Width"));
    m_imageMode = addRow(image, tr("Mode"));

    // Its rows' size, known before the panel is shown: a hidden widget's size is
    // Qt's 640 x 480 default, which would hold the main window at that height.
    m_browser->setFixedSize(m_browser->sizeHint());
    // Keeps the browser's own layout, when it has one, from resizing it afterwards.
    if (m_browser->layout() != nullptr)
        m_browser->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The manager releases the properties it created when it is deleted, so the row pointers must not
// be used after this; the browser is not deleted here.
VXPropertyWidget::~VXPropertyWidget()
{
    delete m_manager;
    delete m_factory;
}

// Creates an empty, disabled string row under parent and returns it; the manager keeps ownership.
QtVariantProperty* VXPropertyWidget::addRow(QtVariantProperty* parent, const QString& name)
{
    QtVariantProperty* row = m_manager->addProperty(QVariant::String, name);
    row->setValue(QString());
    // Disabled so the shown values cannot be changed through the factory's editors.
    row->setEnabled(false);
    parent->addSubProperty(row);
    return row;
}

// Overwrites every row on each call. The file row shows only the last path component of
// paletteFileName, so "/x/y/p.txt" gives "p.txt" and "" gives "". The size is the colour count.
// With image null the image rows are blank except Mode, which reads N/A.
void VXPropertyWidget::updateValues(const Palette<unsigned int>& palette, const QString& paletteFileName,
    const VXImage* image, const QString& imageFileName)
{
    const auto attribute = [&palette](int key) { return QString::fromStdString(palette.getAttribute(key)); };
    m_paletteName->setValue(attribute(ATTRIBUTE_NAME));
    m_paletteComment->setValue(attribute(ATTRIBUTE_COMMENT));
    // The file Save palette writes, as the title names it; the palette's own file attribute
    // tells where its colours were once read and outlives a palette taken from elsewhere.
    m_paletteFile->setValue(QFileInfo(paletteFileName).fileName());
    m_paletteSize->setValue(QString::number(palette.colors.size()));

    QString mode = tr("N/A");
    // Mode 0 keeps N/A and each of the four named modes gets its name. Any other value blanks the
    // text, which also keeps the interpolated suffix off.
    if (image != nullptr) {
        switch (static_cast<int>(image->mode)) {
        case 0:
            break;
        case VXImage::MODE_RGB:
            mode = tr("RGB");
            break;
        case VXImage::MODE_INDEXED_8BIT:
            mode = tr("indexed 8bit");
            break;
        case VXImage::MODE_INDEXED_32BIT:
            mode = tr("indexed 32bit");
            break;
        case VXImage::MODE_CONTINUOUS:
            mode = tr("continuous");
            break;
        default:
            mode = QString();
            break;
        }
        if (!mode.isEmpty() && image->interpolate)
            mode += tr(" (interpolated)");
    }
    // Height, width and file are blank without an image; imageFileName is shown whole, not cut to
    // its last component as the palette file is.
    m_imageHeight->setValue(image != nullptr ? QString::number(image->height) : QString());
    m_imageWidth->setValue(image != nullptr ? QString::number(image->width) : QString());
    m_imageMode->setValue(mode);
    m_imageFile->setValue(image != nullptr ? imageFileName : QString());
}
