// The quantise and convert dialogs: the preview of every change, the error box
// of a palette that cannot be had, what survives a failed preview, and the
// shared settings with their presets.
#include "img_manip/imageconvertdialog.h"
#include "img_manip/imagequantisizedialog.h"

#include "app/loadpalettedb.h"
#include "imagedialogtestsupport.h"
#include "img_manip/imageconverter.h"
#include "img_manip/imageconvertsettingswidget.h"
#include "img_manip/imagequantisizer.h"
#include "model/fixedpalettes.h"
#include "quantizetestsupport.h"

#include "app/imagelabel.h"
#include "utils/qt/colorwidgets/palettebar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>
#include <new>

namespace imagedialogtest
{
namespace
{

const QString SETTINGS_KEY = QStringLiteral("dialog_image_format_convert_settings");

/// Eight pixels of six colours.
std::unique_ptr<VXImage> sampleImage()
{
    return qtest::rgbImage(
        4, 2, { 0x102030, 0xF01010, 0x20E020, 0x3030D0, 0x102030, 0xFFFFFF, 0x000000, 0x808080 });
}

class ImageDialogsTest : public ImageDialogTest
{
protected:
    void SetUp() override
    {
        ImageDialogTest::SetUp();
        m_image = sampleImage();
    }

    std::unique_ptr<ImageQuantisizeDialog> quantisizeDialog(const Palette<unsigned int>& last = lastColours())
    {
        return std::make_unique<ImageQuantisizeDialog>(
            nullptr, &m_collection, &m_db, m_image.get(), last, 1024, &m_prompts);
    }
    std::unique_ptr<ImageConvertDialog> convertDialog(const Palette<unsigned int>& last = lastColours())
    {
        return std::make_unique<ImageConvertDialog>(
            nullptr, &m_collection, &m_db, m_image.get(), last, &m_prompts);
    }
    /// The texts of the message boxes shown so far, "title | text".
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> out;
        for (const widgetstest::Prompt& prompt : m_prompts.messages()) {
            EXPECT_EQ(prompt.icon, QMessageBox::Critical);
            out.push_back((prompt.title + " | " + prompt.text).toStdString());
        }
        return out;
    }
    /// Types name into the collection field and leaves it.
    static void enterCollectionName(QWidget& dialog, const QString& name)
    {
        QLineEdit* edit = dialog.findChildren<QLineEdit*>().value(0);
        edit->setText(name);
        emit edit->editingFinished();
    }

    std::unique_ptr<VXImage> m_image;
};

TEST_F(ImageDialogsTest, BothDialogsShowAFirstPreviewFromTheFirstPreset)
{
    auto quantisize = quantisizeDialog();
    auto convert = convertDialog();
    for (ImageDialog* dialog : std::initializer_list<ImageDialog*> { quantisize.get(), convert.get() }) {
        EXPECT_EQ(dialog->windowTitle(), "Convert image");
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(dialog->getSettingsID(), "image_format_convert");
        // The first predefined preset: grayscale, indexed.
        ASSERT_NE(dialog->getImage(), nullptr);
        EXPECT_EQ(dialog->getImage()->mode, VXImage::MODE_INDEXED_8BIT);
        EXPECT_EQ(dialog->getImage()->palette.colors, createGrayscalePalette().colors);
        EXPECT_EQ(qtest::indexAt(*dialog->getImage(), 1, 1), (0xFF + 0xFF + 0xFF) / 3u);
    }
    EXPECT_TRUE(m_prompts.asked.empty());
    EXPECT_EQ(m_image->mode, VXImage::MODE_RGB); // the source stays as it was
}

// The source colours and the resulting palette in strips, the source and the
// preview side by side; each pair scrolls together.
TEST_F(ImageDialogsTest, PreviewAreaShowsSourceAndResult)
{
    auto dialog = quantisizeDialog();
    comboWith(*dialog, "B/W")->setCurrentIndex(7);
    QStringList captions;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty() && qobject_cast<const ImageLabel*>(label) == nullptr)
            captions << label->text();
    EXPECT_TRUE(captions.contains("Original colors"));
    EXPECT_TRUE(captions.contains("Resulting palette"));

    const QList<PaletteBar*> strips = dialog->findChildren<PaletteBar*>();
    ASSERT_EQ(strips.size(), 2);
    EXPECT_EQ(strips[0]->size(), QSize(2 * 7, 16)); // seven distinct colours, two pixels each
    EXPECT_EQ(strips[1]->size(), QSize(2 * 2, 16));
    const QImage result = strips[1]->grab().toImage();
    EXPECT_EQ(result.pixel(0, 8), 0xFF000000u);
    EXPECT_EQ(result.pixel(3, 8), 0xFFFFFFFFu);

    const QList<ImageLabel*> images = dialog->findChildren<ImageLabel*>();
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0]->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32),
        m_image->getQImage()->convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(images[1]->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_RGB32),
        dialog->getImage()->getQImage()->convertToFormat(QImage::Format_RGB32));
    // Sized to the picture within its frame.
    const int frame = 2 * images[1]->frameWidth();
    EXPECT_EQ(images[1]->size(), QSize(4 + frame, 2 + frame));

    // Each bar of a pair drives the other.
    QList<QScrollArea*> areas;
    for (QScrollArea* area : dialog->findChildren<QScrollArea*>())
        areas << area;
    ASSERT_EQ(areas.size(), 4);
    for (int pair : { 0, 2 }) {
        for (Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
            QScrollBar* a = orientation == Qt::Horizontal ? areas[pair]->horizontalScrollBar()
                                                          : areas[pair]->verticalScrollBar();
            QScrollBar* b = orientation == Qt::Horizontal ? areas[pair + 1]->horizontalScrollBar()
                                                          : areas[pair + 1]->verticalScrollBar();
            if (pair == 0 && orientation == Qt::Vertical)
                continue; // the strips do not scroll vertically
            a->setRange(0, 100);
            b->setRange(0, 100);
            a->setValue(40);
            EXPECT_EQ(b->value(), 40);
            b->setValue(70);
            EXPECT_EQ(a->value(), 70);
        }
    }
}

TEST_F(ImageDialogsTest, EveryControlChangeShowsANewPreview)
{
    auto dialog = quantisizeDialog();
    comboWith(*dialog, "B/W")->setCurrentIndex(7);
    ASSERT_NE(dialog->getImage(), nullptr);
    EXPECT_EQ(dialog->getImage()->palette.colors.size(), 2u);
    EXPECT_EQ(qtest::indices(*dialog->getImage()), (std::vector<unsigned int> { 0, 0, 0, 0, 0, 1, 0, 1 }));
    comboWith(*dialog, "Continuous")->setCurrentIndex(1);
    EXPECT_EQ(dialog->getImage()->mode, VXImage::MODE_CONTINUOUS);
    comboWith(*dialog, "B/W")->setCurrentIndex(2); // the last palette
    EXPECT_EQ(dialog->getImage()->palette.colors, lastColours().colors);

    auto convert = convertDialog();
    comboWith(*convert, "Continuous")->setCurrentIndex(1);
    EXPECT_EQ(convert->getImage()->mode, VXImage::MODE_CONTINUOUS);
    EXPECT_FALSE(convert->getImage()->interpolate);
    convert->findChild<QCheckBox*>()->setChecked(true);
    EXPECT_TRUE(convert->getImage()->interpolate);
    comboWith(*convert, "Last palette")->setCurrentIndex(1); // extended grayscale
    EXPECT_EQ(convert->getImage()->palette.colors.size(), 766u);
    EXPECT_TRUE(m_prompts.asked.empty());
}

// A palette that cannot be had shows every error in one box and leaves the
// previous preview; no engine outlives a preview, whatever its end.
TEST_F(ImageDialogsTest, FailedPreviewsShowTheErrorsAndKeepThePreviousResult)
{
    Palette<unsigned int> none;
    struct Row {
        const char* name;
        int item; ///< palette item of the quantise dialog
        QString collectionName;
        QString fileName;
        std::string box;
    };
    const QString missing = m_dir.filePath(QStringLiteral("missing.gpl"));
    const Row rows[] = {
        { "UnknownName", 4, "test/none", "",
            "Could not build converter | The following errors occured:\nCould not find palette 'test/none' "
            "in "
            "the database." },
        { "EmptyCollectionPalette", 4, "test/empty", "",
            "Could not build converter | The following errors occured:\nThe palette 'test/empty' has no "
            "colors." },
        { "MissingFile", 5, "", missing,
            "Could not build converter | The following errors occured:\nCould not load palette from 'Could "
            "not open file\n'"
                + missing.toStdString() + "'.'." },
        { "EmptyLastPalette", 2, "", "",
            "Could not build converter | The following errors occured:\nThe palette has no colors." },
    };
    auto dialog = quantisizeDialog(none);
    const VXImage* first = dialog->getImage();
    ASSERT_NE(first, nullptr);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_prompts.asked.clear();
        std::vector<std::pair<QString, QString>> names { { "db_palette", row.collectionName },
            { "file_palette", row.fileName } };
        ASSERT_TRUE(dialog->applySettings(names)); // grayscale still: previews fine
        first = dialog->getImage();
        comboWith(*dialog, "B/W")->setCurrentIndex(row.item);
        EXPECT_EQ(boxes(), std::vector<std::string> { row.box });
        EXPECT_EQ(dialog->getImage(), first);
        EXPECT_TRUE(dialog->findChildren<ImageQuantisizer*>().isEmpty());
        comboWith(*dialog, "B/W")->setCurrentIndex(0);
    }

    // The same in the convert dialog, whose engine is the converter.
    auto convert = convertDialog(none);
    m_prompts.asked.clear();
    const VXImage* converted = convert->getImage();
    comboWith(*convert, "From DB")->setCurrentIndex(2);
    EXPECT_EQ(boxes(),
        std::vector<std::string> {
            "Could not build converter | The following errors occured:\nThe palette has no colors." });
    EXPECT_EQ(convert->getImage(), converted);
    EXPECT_TRUE(convert->findChildren<ImageConverter*>().isEmpty());
    enterCollectionName(*convert, QStringLiteral("test/four"));
    EXPECT_EQ(boxes().size(), 2u); // still the last palette
    comboWith(*convert, "From DB")->setCurrentIndex(3);
    EXPECT_EQ(convert->getImage()->palette.colors, fourColours().colors);
    EXPECT_TRUE(convert->findChildren<ImageConverter*>().isEmpty());
}

/// Runs out of memory while starved is set, and converts as the convert dialog's controls say
/// otherwise.
class StarvedConverter : public ImageConverter
{
public:
    StarvedConverter(PaletteDB* collection, bool starved)
        : ImageConverter(collection)
        , m_starved(starved)
    {
    }
    VXImage* convert(VXImage* image, const Palette<unsigned int>& imageColours) override
    {
        if (m_starved)
            throw std::bad_alloc();
        return ImageConverter::convert(image, imageColours);
    }

private:
    bool m_starved;
};

/// The convert dialog's controls over a converter that can be starved of memory.
class StarvedPreviewDialog : public ImageDialog
{
public:
    StarvedPreviewDialog(PaletteDB* collection, QSqlDatabase* db, VXImage* image, VexilloraPrompts* prompts,
        bool starvedFromTheStart = false)
        : ImageDialog(nullptr, db, image, 0, prompts)
        , starved(starvedFromTheStart)
        , m_collection(collection)
        , m_controls(
              new ImageConvertSettingsWidget(this, collection, lastColours(), false, false, false, false))
    {
        connect(m_controls, &ImageConvertSettingsWidget::modeChanged, this,
            &StarvedPreviewDialog::controlChanged);
        build(m_controls);
    }

    bool starved;

protected:
    void preview() override
    {
        const std::unique_ptr<ImageConverter> chosen(m_controls->buildConverter());
        auto* engine = new StarvedConverter(m_collection, starved);
        engine->setPalette(chosen->getPalette());
        engine->setMode(chosen->getMode(), chosen->getInterpolate());
        runPreview<ImageConverter>(engine, &ImageConverter::convert);
    }

private:
    PaletteDB* m_collection; ///< lent
    ImageConvertSettingsWidget* m_controls; ///< owned through Qt's parent chain
};

// A preview that runs out of memory leaves the last one in place, says so,
// and the next one works again.
TEST_F(ImageDialogsTest, PreviewOutOfMemoryKeepsTheLastPreview)
{
    StarvedPreviewDialog dialog(&m_collection, &m_db, m_image.get(), &m_prompts);
    const VXImage* first = dialog.getImage();
    ASSERT_NE(first, nullptr);
    const auto* preview = dialog.findChild<ImageLabel*>(QStringLiteral("preview"));
    ASSERT_NE(preview, nullptr);
    const QImage shown = preview->pixmap(Qt::ReturnByValue).toImage();
    ASSERT_FALSE(shown.isNull());

    dialog.starved = true;
    comboWith(dialog, "Continuous")->setCurrentIndex(1);
    EXPECT_EQ(boxes(),
        std::vector<std::string> {
            "Not enough memory | There is not enough memory for this preview. The last "
            "preview stays as it was." });
    EXPECT_EQ(dialog.getImage(), first);
    EXPECT_EQ(dialog.getImage()->mode, VXImage::MODE_INDEXED_8BIT);
    EXPECT_EQ(preview->pixmap(Qt::ReturnByValue).toImage(), shown);
    EXPECT_TRUE(dialog.findChildren<ImageConverter*>().isEmpty());

    m_prompts.asked.clear();
    dialog.starved = false;
    comboWith(dialog, "Continuous")->setCurrentIndex(0);
    comboWith(dialog, "Continuous")->setCurrentIndex(1);
    EXPECT_TRUE(m_prompts.asked.empty());
    ASSERT_NE(dialog.getImage(), nullptr);
    EXPECT_EQ(dialog.getImage()->mode, VXImage::MODE_CONTINUOUS);
}

// OK with no result, every preview having failed, says why and leaves the
// dialog open; once a preview works, OK closes it.
TEST_F(ImageDialogsTest, OkWithoutAResultSaysWhyAndStays)
{
    StarvedPreviewDialog dialog(&m_collection, &m_db, m_image.get(), &m_prompts, true);
    ASSERT_EQ(dialog.getImage(), nullptr);
    dialog.show();
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    m_prompts.asked.clear();
    ok->click();
    EXPECT_EQ(boxes(),
        std::vector<std::string> { "Not enough memory | There was not enough memory for a preview, so there "
                                   "is no result to apply.\nChoose other settings, or Cancel to keep the "
                                   "image as it is." });
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.starved = false;
    comboWith(dialog, "Continuous")->setCurrentIndex(1);
    ASSERT_NE(dialog.getImage(), nullptr);
    m_prompts.asked.clear();
    ok->click();
    EXPECT_TRUE(m_prompts.asked.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ImageDialogsTest, NoResultBeforeASuccessfulPreview)
{
    QSettings().setValue(SETTINGS_KEY, QStringLiteral("palette:2\n"));
    auto dialog = quantisizeDialog(Palette<unsigned int>());
    EXPECT_EQ(dialog->getImage(), nullptr);
    EXPECT_EQ(boxes().size(), 1u);
    auto convert = convertDialog(Palette<unsigned int>());
    EXPECT_EQ(convert->getImage(), nullptr);
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(ImageDialogsTest, FromImageKeepsEveryColourOfThePicture)
{
    // 1600 distinct colours, more than an 8-bit image can index.
    std::vector<unsigned int> pixels;
    for (unsigned int i = 0; i < 1600; ++i)
        pixels.push_back(i * 0x010307u & 0xFFFFFF);
    m_image = qtest::rgbImage(40, 40, pixels);
    auto dialog = quantisizeDialog();
    comboWith(*dialog, "B/W")->setCurrentIndex(6);
    ASSERT_NE(dialog->getImage(), nullptr);
    Palette<unsigned int> colours;
    m_image->extractPalette(colours);
    EXPECT_EQ(colours.colors.size(), 1600u);
    EXPECT_EQ(dialog->getImage()->palette.colors, colours.colors);
    EXPECT_EQ(dialog->getImage()->mode, VXImage::MODE_INDEXED_32BIT);
    const QList<PaletteBar*> strips = dialog->findChildren<PaletteBar*>();
    EXPECT_EQ(strips[0]->width(), 2 * 1600);
    EXPECT_EQ(strips[1]->width(), 2 * 1600);
    // Every pixel finds its own colour.
    const std::vector<unsigned int> indices = qtest::indices(*dialog->getImage());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const RGBAColor<unsigned int>& c = colours.colors[indices[i]];
        ASSERT_EQ((c.r >> 8) << 16 | (c.g >> 8) << 8 | (c.b >> 8), pixels[i]) << i;
    }
}

class ImageDialogPresetsTest : public ImageDialogsTest
{
protected:
    void SetUp() override
    {
        ImageDialogsTest::SetUp();
        m_collection.clear();
        loadPaletteDB(&m_collection);
    }
    static QComboBox* storeCombo(const QWidget& dialog) { return comboWith(dialog, "Predefined #1"); }
};

// Five presets under the shared id, written for the convert dialog; the
// quantise dialog lists eleven entries, and the last six apply nothing.
TEST_F(ImageDialogPresetsTest, PresetsInBothDialogs)
{
    auto convert = convertDialog();
    ASSERT_EQ(storeCombo(*convert)->count(), 6);
    struct Row {
        int entry;
        VXImage::ImageMode mode;
        bool interpolate;
        const char* palette;
    };
    const Row rows[] = {
        { 1, VXImage::MODE_INDEXED_8BIT, false, nullptr },
        { 2, VXImage::MODE_INDEXED_8BIT, false, "gradients/rainbow" },
        { 3, VXImage::MODE_INDEXED_8BIT, false, "hardware/gameboy" },
        { 4, VXImage::MODE_CONTINUOUS, false, "hardware/gameboy" },
        { 5, VXImage::MODE_CONTINUOUS, true, "hardware/gameboy" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        storeCombo(*convert)->setCurrentIndex(row.entry);
        ASSERT_NE(convert->getImage(), nullptr);
        EXPECT_EQ(convert->getImage()->mode, row.mode);
        EXPECT_EQ(convert->getImage()->interpolate, row.interpolate);
        const Palette<unsigned int> expected = row.palette
            ? m_collection[static_cast<size_t>(m_collection.indexOf(row.palette))]
            : createGrayscalePalette();
        EXPECT_EQ(convert->getImage()->palette.colors, expected.colors);
    }
    // Preset 3 checks "Interpolate colors" for an indexed result, where it stays disabled.
    storeCombo(*convert)->setCurrentIndex(3);
    EXPECT_TRUE(convert->findChild<QCheckBox*>()->isChecked());
    EXPECT_FALSE(convert->findChild<QCheckBox*>()->isEnabled());

    auto quantisize = quantisizeDialog();
    ASSERT_EQ(storeCombo(*quantisize)->count(), 12);
    EXPECT_EQ(storeCombo(*quantisize)->itemText(11), "Predefined #11");
    storeCombo(*quantisize)->setCurrentIndex(2);
    // Palette item 3 is "Quantized" here; the names come along.
    EXPECT_EQ(quantisize->getSettingsString().toStdString(),
        "format:0\npalette:3\ndb_palette:gradients/rainbow\nfile_palette:\ndither:0\n");
    for (int entry = 6; entry <= 11; ++entry) {
        storeCombo(*quantisize)->setCurrentIndex(entry);
        EXPECT_EQ(quantisize->getSettingsString().toStdString(),
            "format:0\npalette:3\ndb_palette:gradients/rainbow\nfile_palette:\ndither:0\n");
    }
    EXPECT_TRUE(m_prompts.asked.empty());
}

// Accepting one dialog leaves its settings for the other.
TEST_F(ImageDialogPresetsTest, SharedSettingsWorkInBothDirections)
{
    {
        auto quantisize = quantisizeDialog();
        comboWith(*quantisize, "B/W")->setCurrentIndex(6); // "From image"
        comboWith(*quantisize, "Bayer8")->setCurrentIndex(12);
        comboWith(*quantisize, "Continuous")->setCurrentIndex(1);
        quantisize->storeLastSettings();
    }
    {
        auto convert = convertDialog();
        EXPECT_TRUE(m_prompts.asked.empty());
        // "From image" is not in this list: grayscale.
        EXPECT_EQ(convert->getSettingsString().toStdString(),
            "mode:0\ninterpolate:0\npalette:0\ndb_palette:\nfile_palette:\n");
        ASSERT_NE(convert->getImage(), nullptr);
        EXPECT_EQ(convert->getImage()->palette.colors, createGrayscalePalette().colors);
        comboWith(*convert, "From DB")->setCurrentIndex(3);
        enterCollectionName(*convert, QStringLiteral("hardware/gameboy"));
        comboWith(*convert, "Continuous")->setCurrentIndex(1);
        convert->storeLastSettings();
    }
    // The convert dialog keeps no dither method and no format: the quantise dialog's stay at
    // their first items.
    auto quantisize = quantisizeDialog();
    EXPECT_TRUE(m_prompts.asked.empty());
    EXPECT_EQ(quantisize->getSettingsString().toStdString(),
        "format:0\npalette:3\ndb_palette:hardware/gameboy\nfile_palette:\ndither:0\n");
}

TEST_F(ImageDialogPresetsTest, RefusedSettingsLeaveControlsAndPreview)
{
    auto dialog = quantisizeDialog();
    comboWith(*dialog, "B/W")->setCurrentIndex(7);
    const QString before = dialog->getSettingsString();
    const VXImage* preview = dialog->getImage();
    // This dialog lists every palette method of the shared id, and no other dialog has a dither
    // list: an index outside either list can be applied nowhere.
    for (const char* text : { "image_format_convert 2.0.0\npalette:seven\n",
             "image_format_convert 2.0.0\nformat:2\npalette:1\n", "image_format_convert 2.0.0\ndither:\n",
             "image_format_convert 2.0.0\npalette:1\ndither:13\n", "image_format_convert 2.0.0\ndither:-1\n",
             "image_format_convert 2.0.0\npalette:-1\n", "image_format_convert 2.0.0\npalette:8\n",
             "image_format_convert 2.0.0\ndither:99999999999999999999\n" }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(dialog->applySettingsString(QString::fromLatin1(text)));
        EXPECT_EQ(dialog->getSettingsString(), before);
        EXPECT_EQ(dialog->getImage(), preview);
    }
    // A text that is taken previews once more.
    EXPECT_TRUE(dialog->applySettingsString(QStringLiteral("image_format_convert 2.0.0\npalette:1\n")));
    EXPECT_NE(dialog->getImage(), preview);
    EXPECT_EQ(dialog->getImage()->mode, VXImage::MODE_INDEXED_32BIT);
}

} // namespace
} // namespace imagedialogtest
