/*
 * Builds and runs the controls every image settings widget shares. The constructor adds the
 * optional extension combo and folder row, and subclasses call createPaletteCombo,
 * createCollectionRow and createFileRow for the palette controls; most members below expect all
 * three to exist. Changing the palette combo, finishing an edit of a name, or picking from the
 * collection browser or file dialog all end in setPaletteMethod, which shows the panel through the
 * subclass's showPalettePanel and then emits paletteMethodChanged. paletteSettingsLines writes the
 * three palette keys, readPaletteChoice reads them, and setPaletteChoice sets them back. Every
 * dialog runs through promptsOrQt(m_prompts).
 */
#include "img_manip/imagesettingswidget.h"

#include "app/vexilloraapp.h"
#include "dialogs/palettedbdialog.h"
#include "formats/palettefilefilters.h"
#include "utils/qt/widgets/dialogsettingsreader.h"
#include "utils/qt/widgets/vexilloraqtprompts.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QImageWriter>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <iterator>

namespace
{

// The array index is each extension's number in the settings lines, so inserting or reordering
// entries changes which extension saved settings select; for example ".png" is number 9.
const char* const EXTENSIONS[] = { ".bmp", ".cur", ".gif", ".icns", ".ico", ".jpeg", ".jpg", ".pbm", ".pgm",
    ".png", ".ppm", ".svg", ".svgz", ".tga", ".tif", ".tiff", ".wbmp", ".webp", ".xbm", ".xpm" };

} // namespace

ImageSettingsWidget::ImageSettingsWidget(QWidget* parent, PaletteDB* collection,
    const Palette<unsigned int>& palette, bool withExtension, bool withFolder)
    : QWidget(parent)
    , m_collection(collection)
    , m_palette(palette)
{
    if (withExtension) {
        m_extensionCombo = new QComboBox(this);
        m_extensionCombo->setObjectName(QStringLiteral("destinationExtension"));
        // GIF goes through the program's own writer, the others through Qt's
        // plugins, which differ between systems; each item keeps its number.
        const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
        for (int i = 0; i < extensionCount(); ++i) {
            const QLatin1String extension(EXTENSIONS[i]);
            // EXTENSIONS[i] + 1 skips the leading dot, so ".png" is looked up as "png" in Qt's
            // list. Because each item stores i as its data, a format missing here leaves a gap,
            // and combo rows stop matching numbers.
            if (extension == QLatin1String(".gif") || writable.contains(QByteArray(EXTENSIONS[i] + 1)))
                m_extensionCombo->addItem(extension, i);
        }
    }
    // The row is only parented to this widget here; laying it out is left to whoever takes it
    // through folderRow().
    if (withFolder) {
        m_folderRow = createChooserRow(QStringLiteral(":res/images/open16x16.png"),
            &ImageSettingsWidget::chooseDestFolder, &m_folderEdit);
        m_folderEdit->setObjectName(QStringLiteral("destinationFolder"));
    }
}

QString ImageSettingsWidget::getDestExtension() const
{
    return m_extensionCombo != nullptr ? m_extensionCombo->currentText() : QString();
}

int ImageSettingsWidget::extensionCount()
{
    return static_cast<int>(std::size(EXTENSIONS));
}

int ImageSettingsWidget::destExtensionIndex() const
{
    // Reads the stored EXTENSIONS number, not the combo row. The 0 returned without a combo is
    // also ".bmp"'s number.
    return m_extensionCombo != nullptr ? m_extensionCombo->currentData().toInt() : 0;
}

void ImageSettingsWidget::setDestExtensionIndex(int index)
{
    // A saved number such as 17 (".webp") finds no item on a system without that writer, and
    // findData then gives -1.
    const int item = m_extensionCombo != nullptr ? m_extensionCombo->findData(index) : -1;
    if (item >= 0)
        m_extensionCombo->setCurrentIndex(item);
}

QString ImageSettingsWidget::getDestFolder() const
{
    return m_folderEdit != nullptr ? m_folderEdit->text() : QString();
}

void ImageSettingsWidget::setDestFolder(const QString& folder)
{
    if (m_folderEdit != nullptr)
        m_folderEdit->setText(folder);
}

void ImageSettingsWidget::setPrompts(VexilloraPrompts* prompts)
{
    m_prompts = prompts;
}

QStringList ImageSettingsWidget::firstPaletteItems(bool currentPaletteLabel)
{
    return { tr("Grayscale"), tr("Extended grayscale"),
        currentPaletteLabel ? tr("Current palette") : tr("Last palette") };
}

QStringList ImageSettingsWidget::namedPaletteItems()
{
    return { tr("From DB"), tr("From file") };
}

QComboBox* ImageSettingsWidget::createPaletteCombo(const QStringList& items)
{
    m_paletteCombo = new QComboBox(this);
    m_paletteCombo->addItems(items);
    // The QOverload picks the int form of the signal. The signal also fires when code calls
    // setCurrentIndex, so callers that must stay silent block the controls listed by
    // paletteControls.
    connect(m_paletteCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ImageSettingsWidget::setPaletteMethod);
    return m_paletteCombo;
}

// The line edit is written through edit before the function returns, so the caller's member is set
// when it connects to it. The zero margins let the row line up with the widgets around it.
QWidget* ImageSettingsWidget::createChooserRow(
    const QString& icon, void (ImageSettingsWidget::*choose)(), QLineEdit** edit)
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(QIcon(icon), QString(), row);
    button->setFixedSize(24, 24);
    connect(button, &QPushButton::clicked, this, choose);
    *edit = new QLineEdit(row);
    layout->addWidget(button);
    layout->addWidget(*edit);
    return row;
}

QWidget* ImageSettingsWidget::createCollectionRow()
{
    QWidget* row = createChooserRow(
        QStringLiteral(":res/images/db16x16.png"), &ImageSettingsWidget::browseDB, &m_collectionEdit);
    // editingFinished fires on Return or loss of focus, not on every keystroke, so an edited name
    // emits paletteMethodChanged once.
    connect(m_collectionEdit, &QLineEdit::editingFinished, this, &ImageSettingsWidget::setTextChanged);
    return row;
}

QWidget* ImageSettingsWidget::createFileRow()
{
    QWidget* row = createChooserRow(
        QStringLiteral(":res/images/open_palette16x16.png"), &ImageSettingsWidget::chooseFile, &m_fileEdit);
    connect(m_fileEdit, &QLineEdit::editingFinished, this, &ImageSettingsWidget::setTextChanged);
    return row;
}

void ImageSettingsWidget::setPaletteMethod(int index)
{
    showPalettePanel(index);
    emit paletteMethodChanged(index);
}

void ImageSettingsWidget::setTextChanged()
{
    // Re-emits the unchanged index, so listeners rebuild with the new name.
    setPaletteMethod(m_paletteCombo->currentIndex());
}

void ImageSettingsWidget::browseDB()
{
    PaletteDBDialog dialog(this, m_collection);
    // Cancelling leaves the collection line edit as it was.
    if (promptsOrQt(m_prompts)->exec(&dialog) != QDialog::Accepted)
        return;
    Palette<unsigned int> chosen;
    dialog.selectedPalette(chosen);
    // An empty collection offers no palette to choose.
    const std::string name = chosen.getAttribute(ATTRIBUTE_NAME);
    // A palette without a name is skipped the same way.
    if (name.empty())
        return;
    m_collectionEdit->setText(QString::fromStdString(name));
    setPaletteMethod(m_paletteCombo->currentIndex());
}

void ImageSettingsWidget::chooseFile()
{
    QSettings settings;
    // filter is passed by pointer so the file dialog can start from the saved filter and report
    // the one chosen. This function does not store the choice back.
    QString filter
        = settings.value(KEY_DEFAULT_PALETTE_LOAD_TYPE, QLatin1String(ALL_PALETTES_FILTER)).toString();
    const QString fileName = promptsOrQt(m_prompts)->openFileName(this, tr("Open palette"),
        settings.value(KEY_DEFAULT_PALETTE_DIR, QDir::currentPath()).toString(), paletteFileFilter(),
        &filter);
    // An empty name means the dialog was cancelled, and the file line edit keeps its text.
    if (fileName.isEmpty())
        return;
    m_fileEdit->setText(fileName);
    setPaletteMethod(m_paletteCombo->currentIndex());
}

void ImageSettingsWidget::chooseDestFolder()
{
    // An empty folder line edit starts the dialog in the process's current directory.
    const QString start = m_folderEdit->text().isEmpty() ? QDir::currentPath() : m_folderEdit->text();
    const QString folder = promptsOrQt(m_prompts)->existingDirectory(this, tr("Destination folder"), start);
    if (!folder.isEmpty())
        m_folderEdit->setText(folder);
}

QString ImageSettingsWidget::paletteSettingsLines() const
{
    // For example, index 3, collection "Pal" and no file give
    // "palette:3\ndb_palette:Pal\nfile_palette:\n". The two-argument arg fills %2 and %3 in one
    // pass, so a "%3" inside the collection name is not replaced by the file name.
    return QStringLiteral("palette:%1\ndb_palette:%2\nfile_palette:%3\n")
        .arg(m_paletteCombo->currentIndex())
        .arg(m_collectionEdit->text(), m_fileEdit->text());
}

ImageSettingsWidget::PaletteChoice ImageSettingsWidget::readPaletteChoice(
    DialogSettingsReader& reader, bool listsEveryMethod) const
{
    // The convert and quantise dialogs share their settings, and the convert
    // dialog's palette combo lists fewer methods than the quantise dialog's.
    PaletteChoice choice { m_paletteCombo->currentIndex(), m_collectionEdit->text(), m_fileEdit->text() };
    const QString method = QStringLiteral("palette");
    if (listsEveryMethod)
        reader.index(method, m_paletteCombo->count(), &choice.method);
    else
        reader.indexOrFirst(method, m_paletteCombo->count(), &choice.method);
    reader.text(QStringLiteral("db_palette"), &choice.collectionName)
        .text(QStringLiteral("file_palette"), &choice.fileName);
    return choice;
}

void ImageSettingsWidget::setPaletteChoice(const PaletteChoice& choice)
{
    // setPaletteChoice is meant to emit nothing, so callers block the combo's signals first.
    // setPaletteMethod then does not run, and the panel has to be shown explicitly at the end.
    m_paletteCombo->setCurrentIndex(choice.method);
    m_collectionEdit->setText(choice.collectionName);
    m_fileEdit->setText(choice.fileName);
    showPalettePanel(choice.method);
}

std::vector<QWidget*> ImageSettingsWidget::paletteControls() const
{
    return { m_paletteCombo, m_collectionEdit, m_fileEdit };
}

void ImageSettingsWidget::reportErrors(
    VexilloraPrompts* prompts, QWidget* parent, const PaletteSourceErrors& errors)
{
    QString text = tr("The following errors occured:");
    // Each error becomes one line of the message, so all of them appear in a single box.
    for (const auto& [kind, what] : errors) {
        const QString name = QString::fromStdString(what);
        text += QLatin1Char('\n');
        switch (kind) {
        case ERROR_NOT_IN_COLLECTION:
            text += tr("Could not find palette '%1' in the database.").arg(name);
            break;
        case ERROR_FILE_FAILED:
            text += tr("Could not load palette from '%1'.").arg(name);
            break;
        // This covers ERROR_EMPTY_PALETTE and any unknown kind. An empty text marks a computed
        // palette that has no name to show.
        default:
            text += name.isEmpty() ? tr("The palette has no colors.")
                                   : tr("The palette '%1' has no colors.").arg(name);
            break;
        }
    }
    promptsOrQt(prompts)->critical(parent, tr("Could not build converter"), text);
}
