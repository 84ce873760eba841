// The current image: replacing it, showing it, the image file commands and
// asking before it is dropped.
#include "app/vexilloramainwindow.h"

#include "app/imagelabel.h"
#include "app/vexilloraapp.h"
#include "app/vexilloraundoaction_imagechange.h"
#include "app/vexilloraundoaction_palettechange.h"
#include "dialogs/rgbimageonloadactiondialog.h"
#include "formats/gifimage.h"
#include "formats/npyimage.h"
#include "formats/pictureimage.h"
#include "formats/qtimagefile.h"
#include "model/fixedpalettes.h"
#include "model/imagesizelimit.h"
#include "model/imagetoolargeexception.h"
#include "model/vximage.h"
#include "utils/parallelrows.h"
#include "utils/qt/colorwidgets/paletteview.h"
#include "utils/qt/widgets/busycursor.h"
#include "utils/qt/widgets/vexilloraprompts.h"
#include "utils/replacingfile.h"
#include "utils/workprobe.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>

namespace
{

const QString OPEN_IMAGE_FILTERS = QStringLiteral(
    "All image files(*.bmp *.cur *.gif *.icns *.ico *.jpeg *.jpg *.npy *.npz *.pbm *.pgm *.png *.ppm *.svg "
    "*.svgz *.tga *.tif *.tiff *.wbmp *.webp *.xbm *.xpm)"
    ";;BMP (*.bmp);;CUR (*.cur);;GIF (*.gif);;ICNS (*.icns);;ICO (*.ico);;JPEG (*.jpeg *.jpg);;NPY (*.npy)"
    ";;NPZ (*.npz);;PBM (*.pbm);;PGM (*.pgm);;PNG (*.png);;PPM (*.ppm);;SVG (*.svg *.svgz);;TGA (*.tga)"
    ";;TIFF (*.tif *.tiff);;WBMP (*.wbmp);;WEBP (*.webp);;XBM (*.xbm);;XPM (*.xpm)");

// The first Pictures folder that exists, else the home folder. A start folder
// that does not exist would land in the file dialog's name field.
QString defaultImageDir()
{
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::PicturesLocation)) {
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// True when snapshot holds exactly what image holds. A shared display
// picture has one cache key until either side writes to it, so an equal key
// means equal pixels for the modes kept in the picture; index and value
// buffers are compared outright.
bool sameImage(const VXImage& snapshot, const VXImage& image)
{
    if (snapshot.width != image.width || snapshot.height != image.height || snapshot.mode != image.mode
        || snapshot.interpolate != image.interpolate || !(snapshot.palette == image.palette))
        return false;
    if ((snapshot.image == nullptr) != (image.image == nullptr)
        || (snapshot.image != nullptr && snapshot.image->cacheKey() != image.image->cacheKey()))
        return false;
    if ((snapshot.data == nullptr) != (image.data == nullptr))
        return false;
    const std::size_t bytes
        = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    return snapshot.data == image.data || std::memcmp(snapshot.data, image.data, bytes) == 0;
}

} // namespace

std::shared_ptr<const VXImage> VexilloraMainWindow::currentImageSnapshot() const
{
    if (m_image == nullptr)
        return nullptr;
    if (m_imageSnapshot && sameImage(*m_imageSnapshot, *m_image))
        return m_imageSnapshot;
    return std::make_shared<const VXImage>(*m_image);
}

void VexilloraMainWindow::setCurrentImage(VXImage* image, const QString& fileName, bool modified, bool noUndo)
{
    BusyCursor busy;
    // An image that brings colours of its own replaces the palette, which then is no longer its
    // file's: one undo step brings back both, with the palette's file name.
    const bool replacesPalette
        = !noUndo && image != nullptr && shownPalette(*image).colors != m_paletteView->getPalette()->colors;
    if (replacesPalette)
        m_undoSystem.beginCombinedAction(this);
    if (!noUndo) {
        // The step before shares the snapshot of the image it installed, so
        // consecutive steps hold each image once.
        std::shared_ptr<const VXImage> after
            = image != nullptr ? std::make_shared<const VXImage>(*image) : nullptr;
        m_undoSystem.addUndoAction(new VexilloraUndoAction_ImageChange(
            this, currentImageSnapshot(), m_imageFileName, m_imageModified, after, fileName, modified));
        m_imageSnapshot = std::move(after);
    } else {
        m_imageSnapshot.reset();
    }
    if (replacesPalette) {
        m_undoSystem.addUndoAction(new VexilloraUndoAction_PaletteChange(this, *m_paletteView->getPalette(),
            m_paletteFormat, m_paletteFileName, m_paletteModified, m_imageModified, shownPalette(*image), 0,
            QString(), false, modified));
        m_undoSystem.endCombinedAction();
        m_paletteFileName.clear();
        m_paletteFormat = 0;
        m_paletteModified = false;
    }
    delete m_image;
    m_image = nullptr;
    if (image != nullptr) {
        // Undo steps pass their own copy with noUndo and keep it.
        m_image = noUndo ? new VXImage(*image) : image;
        // The check mark shows the image's own choice; without a continuous
        // image it keeps the choice for the next one.
        if (m_image->mode == VXImage::MODE_CONTINUOUS)
            m_interpolateColorsAct->setChecked(m_image->interpolate);
        m_paletteView->setPalette(shownPalette(*m_image));
        setImagePixmap();
    } else {
        m_imageLabel->clear();
    }
    m_zoomFactor = 1.0;
    m_imageFileName = fileName;
    m_imageModified = modified;
    refreshPropertyPanel();
    m_imageLabel->adjustSize();
    updateActions();
    updateWindowTitle();
}

Palette<unsigned int> VexilloraMainWindow::shownPalette(const VXImage& image)
{
    // A true-colour image shows no palette.
    return image.mode == VXImage::MODE_RGB ? Palette<unsigned int>() : image.palette;
}

bool VexilloraMainWindow::maybeSavePaletteReplacedBy(const VXImage& image)
{
    // The same test as setCurrentImage's: only a palette that really goes is asked about.
    return shownPalette(image).colors == m_paletteView->getPalette()->colors || maybeSavePalette();
}

namespace
{

bool isOpaqueRgbFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

// Copies picture, opaque and of the pixmap's size, into pixmap. A raster
// pixmap paints into a picture of its own; its rows are copied in parallel
// bands as they are, because the painter's pixel by pixel conversion from
// ARGB32 takes longer than painting a palette into tens of megapixels. An
// opaque pixel has the same bytes in all three 32-bit RGB formats.
void copyIntoPixmap(QPixmap& pixmap, const QImage& picture)
{
    QPainter painter(&pixmap);
    QPaintDevice* device = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
    auto* target
        = device != nullptr && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (target == nullptr || !target->isDetached() || target->size() != picture.size()
        || !isOpaqueRgbFormat(target->format()) || !isOpaqueRgbFormat(picture.format())) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
        return;
    }
    uchar* to = target->bits();
    const uchar* from = picture.constBits();
    const qsizetype toStride = target->bytesPerLine();
    const qsizetype fromStride = picture.bytesPerLine();
    const size_t rowBytes = static_cast<size_t>(picture.width()) * 4;
    parallelForRows(picture.height(), picture.width(), [=](int firstRow, int endRow) {
        for (int y = firstRow; y < endRow; ++y)
            std::memcpy(to + y * toStride, from + y * fromStride, rowBytes);
    });
}

} // namespace

void VexilloraMainWindow::setImagePixmap()
{
    const QImage* picture = m_image != nullptr ? m_image->getQImage() : nullptr;
    if (picture == nullptr) {
        m_imageLabel->setPixmap(QPixmap());
        return;
    }
    // A palette change repaints a picture of the same size many times a
    // second. Drawing into the pixmap already shown avoids allocating and
    // converting the whole picture again, which costs more than the
    // re-colouring itself. Pictures painted from a palette are opaque, so the
    // pixmap's own format (often without alpha) can take them as they are.
    QPixmap pixmap = m_imageLabel->pixmap(Qt::ReturnByValue);
    if (m_image->mode == VXImage::MODE_RGB || pixmap.isNull() || pixmap.size() != picture->size()
        || pixmap.depth() != 32) {
        m_imageLabel->setPixmap(QPixmap::fromImage(*picture));
        return;
    }
    m_imageLabel->clear(); // the label lets go of its copy, so pixmap owns the pixels alone
    // The painter reads 8-bit pixels straight through the colour table; the
    // image's table holds a colour for every index it shows.
    copyIntoPixmap(pixmap, *picture);
    m_imageLabel->setPixmap(pixmap);
}

bool VexilloraMainWindow::maybeSaveImage()
{
    if (m_imageModified && m_image != nullptr) {
        const QMessageBox::StandardButton answer = m_prompts->message(this, QMessageBox::Warning,
            VX_APPLICATION_NAME, tr("The image has been modified.\nDo you want to save your changes?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
        if (answer == QMessageBox::Save)
            return saveImage();
        if (answer == QMessageBox::Cancel)
            return false;
    }
    // Discard keeps the flag: a later question or file dialog may still be
    // cancelled, and the image then is as unsaved as before. Replacing the
    // image sets the flag of the new one.
    return true;
}

void VexilloraMainWindow::openImage()
{
    if (!maybeSaveImage() || !maybeSavePalette())
        return;
    QSettings settings;
    const QString dir = settings.value(KEY_DEFAULT_IMAGE_DIR, defaultImageDir()).toString();
    QString filter
        = settings.value(KEY_DEFAULT_IMAGE_LOAD_TYPE, OPEN_IMAGE_FILTERS.section(QStringLiteral(";;"), 0, 0))
              .toString();
    const QString fileName = m_prompts->openFileName(this, tr("Open image"), dir,
        OPEN_IMAGE_FILTERS + QStringLiteral(";;") + tr("All files (* *.*)"), &filter);
    if (fileName.isEmpty())
        return;
    loadImage(fileName);
    settings.setValue(KEY_DEFAULT_IMAGE_LOAD_TYPE, filter);
    settings.setValue(KEY_DEFAULT_IMAGE_DIR, QFileInfo(fileName).absolutePath());
}

QString VexilloraMainWindow::imageTooLargeText(const ImageTooLargeException& error)
{
    return tr("The image is too large: %1 x %2 pixels, more than the %3 pixels Vexillora opens.")
        .arg(error.width())
        .arg(error.height())
        .arg(MAX_IMAGE_PIXELS);
}

VXImage* VexilloraMainWindow::loadImage(const QString& fileName)
{
    m_lastPalette = m_paletteView->getPalette()->colors.empty() ? createGrayscalePalette()
                                                                : *m_paletteView->getPalette();

    // What "X.NPY" was saved as, it is read as.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const QString shownName = QDir::toNativeSeparators(fileName);
    VXImage* image = nullptr;
    // Every reader refuses an image beyond the size limit before allocating
    // it; anything else thrown (out of memory) is an unreadable file too.
    try {
        BusyCursor busy;
        probeWork("read image");
        if (suffix == QLatin1String("npy") || suffix == QLatin1String("npz")) {
            image = suffix == QLatin1String("npy") ? loadNpyImage(fileName) : loadNpzImage(fileName);
        } else if (QImage* picture = loadPictureImage(fileName)) {
            image = new VXImage(picture);
        }
    } catch (const ImageTooLargeException& error) {
        m_prompts->critical(this, QApplication::applicationDisplayName(),
            tr("Cannot load %1.").arg(shownName) + QLatin1Char('\n') + imageTooLargeText(error));
        return nullptr;
    } catch (const std::exception&) {
        image = nullptr;
    }
    if (image == nullptr) {
        m_prompts->critical(this, QApplication::applicationDisplayName(),
            tr("Cannot load %1.\nUnknown error.").arg(shownName));
        return nullptr;
    }

    setCurrentImage(image, fileName, false, false);
    statusBar()->showMessage(tr("Image loaded"), 2000);
    logMacroAction(
        QStringLiteral("load_image"), QStringLiteral("filename: ") + fileName + QLatin1Char('\n'), QString());

    if (image->mode == VXImage::MODE_RGB) {
        int action = m_rgbOnLoadAction;
        bool makeDefault = false;
        if (action == 0) {
            RGBImageOnLoadActionDialog dialog(this);
            if (m_prompts->exec(&dialog) == QDialog::Accepted) {
                action = dialog.getAction();
                makeDefault = dialog.storeAsDefault();
            } else {
                action = 1;
            }
        }
        // Codes 0 and 1 run nothing.
        switch (action) {
        case 2:
            imageModeConvert();
            break;
        case 3:
            imageModeGrayscale();
            break;
        case 4:
            imageModeExtendedGrayscale();
            break;
        case 5:
            imageModeContinuousGrayscale();
            break;
        case 6:
            imageModeIndexedLastPalette();
            break;
        case 7:
            imageModeContinuousLastPalette();
            break;
        case 8:
            imageModeIndexed8bit();
            break;
        case 9:
            imageModeIndexed32bitInt();
            break;
        default:
            break;
        }
        if (makeDefault && action >= 0 && action < static_cast<int>(m_rgbOnLoadActs.size())) {
            m_rgbOnLoadAction = action;
            checkExactly(m_rgbOnLoadActs, m_rgbOnLoadActs[static_cast<std::size_t>(action)]);
        }
    }
    // A conversion has replaced (and deleted) the loaded image by now.
    return m_image;
}

bool VexilloraMainWindow::saveImage()
{
    if (m_imageFileName.isEmpty())
        return saveImageAs();
    return saveFile(m_imageFileName);
}

QString VexilloraMainWindow::imageWriterFilters(QString* patterns)
{
    QString formats;
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        const QString name = QString::fromLatin1(format);
        formats += QStringLiteral(";;%1 files (*.%2)").arg(name.toUpper(), name);
        *patterns += QStringLiteral(" *.") + name;
    }
    return formats;
}

QString VexilloraMainWindow::imageWriteObstacle(
    const QString& fileName, const QImage& picture, const QString& suffix)
{
    const QString missingFolder = VexilloraPrompts::missingFolderText(fileName);
    if (!missingFolder.isEmpty())
        return missingFolder;
    // Longest side each format's encoder takes; Qt's writers fail without saying why.
    static const std::pair<const char*, int> limits[] = { { "jpg", 65500 }, { "jpeg", 65500 },
        { "webp", 16383 }, { "ico", 256 }, { "cur", 256 }, { "gif", 65535 } };
    for (const auto& [format, longest] : limits) {
        if (suffix.compare(QLatin1String(format), Qt::CaseInsensitive) == 0
            && std::max(picture.width(), picture.height()) > longest) {
            return tr("A picture of %1 x %2 pixels is too large for %3 files, which hold at most %4 "
                      "pixels a side.")
                .arg(picture.width())
                .arg(picture.height())
                .arg(suffix.toUpper())
                .arg(longest);
        }
    }
    return QString();
}

bool VexilloraMainWindow::saveImageAs()
{
    QString patterns;
    QString formats = imageWriterFilters(&patterns);
    if (m_image != nullptr && m_image->mode == VXImage::MODE_INDEXED_8BIT) {
        patterns.prepend(QStringLiteral("*.gif"));
        formats.prepend(QStringLiteral(";;GIF files (*.gif)"));
    } else if (m_image != nullptr && m_image->mode == VXImage::MODE_CONTINUOUS) {
        patterns.prepend(QStringLiteral("*.npy *.npz"));
        formats.prepend(QStringLiteral(";;NPY files (*.npy);;NPZ files (*.npz)"));
    }
    const QString filters = tr("All image formats (") + patterns.trimmed() + QStringLiteral(")") + formats
        + QStringLiteral(";;") + tr("All files (* *.*)");

    QSettings settings;
    const QString dir = settings.value(KEY_DEFAULT_IMAGE_DIR, defaultImageDir()).toString();
    QString filter = settings.value(KEY_DEFAULT_IMAGE_SAVE_TYPE).toString();
    // A type kept from an image of another mode (GIF, NPY) may not be offered now.
    if (!VexilloraPrompts::offersType(filters, filter))
        filter = QStringLiteral("PNG files (*.png)");
    const QString fileName = m_prompts->saveFileNameOfType(this, tr("Save image as"), dir, filters, &filter);
    if (fileName.isEmpty() || !saveFile(fileName))
        return false;
    settings.setValue(KEY_DEFAULT_IMAGE_SAVE_TYPE, filter);
    settings.setValue(KEY_DEFAULT_IMAGE_DIR, QFileInfo(fileName).absolutePath());
    return true;
}

bool VexilloraMainWindow::saveFile(const QString& fileName)
{
    // "X.GIF" is a GIF as much as "x.gif".
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (m_image != nullptr && m_image->getQImage() != nullptr) {
        const QString obstacle = imageWriteObstacle(fileName, *m_image->getQImage(), suffix);
        if (!obstacle.isEmpty()) {
            m_prompts->critical(this, tr("Could not save"),
                tr("Unable to save %1.").arg(fileName) + QLatin1Char('\n') + obstacle);
            return false;
        }
    }
    bool saved = false;
    QString reason; // the system's, when a write failed
    if (m_image == nullptr) {
        // Nothing to write: reported as a failed save below.
    } else if (suffix == QLatin1String("npy") || suffix == QLatin1String("npz")) {
        // Only continuous images are arrays of values; the NumPy layer may
        // also throw (out of memory), which must not leave this slot.
        try {
            BusyCursor busy;
            probeWork("save image");
            saved = m_image->mode == VXImage::MODE_CONTINUOUS
                && saveNpyImage(QFile::encodeName(fileName).toStdString(), m_image,
                    suffix == QLatin1String("npz"), &reason);
        } catch (const std::exception&) {
            saved = false;
        }
    } else if (suffix == QLatin1String("gif")) {
        if (m_image->mode != VXImage::MODE_INDEXED_8BIT) {
            m_prompts->critical(this, tr("Could not save"), tr("Unable to save RGB image as .gif."));
            return false;
        }
        // The file shows what the window shows, whatever the palette's length.
        BusyCursor busy;
        probeWork("save image");
        const QImage* picture = m_image->getQImage();
        saved = picture != nullptr
            && saveGifImage(
                *picture, gifColorMapPalette(*picture, *m_paletteView->getPalette()), fileName, &reason);
    } else if (m_image->getQImage() != nullptr) {
        BusyCursor busy;
        probeWork("save image");
        ReplacingFile file(fileName);
        saved = file.open(QIODevice::WriteOnly) && writeQtImage(*m_image->getQImage(), file, suffix);
        reason = file.failureReason();
    }
    if (!saved) {
        m_prompts->critical(this, tr("Could not save"),
            VexilloraPrompts::saveFailureText(tr("Unable to save %1.").arg(fileName), fileName, reason));
        return false;
    }

    m_imageFileName = fileName;
    m_imageModified = false;
    refreshPropertyPanel();
    updateActions();
    updateWindowTitle();
    QSettings().setValue(KEY_DEFAULT_IMAGE_DIR, QFileInfo(fileName).absolutePath());
    statusBar()->showMessage(tr("Image saved"), 2000);
    logMacroAction(
        QStringLiteral("save_image"), QStringLiteral("filename: ") + fileName + QLatin1Char('\n'), QString());
    return true;
}

void VexilloraMainWindow::closeImage()
{
    if (!maybeSaveImage())
        return;
    setCurrentImage(nullptr, QString(), false, false);
}
