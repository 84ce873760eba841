// The convert settings widget: what each control hands the converter, the
// mode switch and "Interpolate colors", the rows of each palette method and
// its settings text, with and without the destination controls.
#include "img_manip/imageconvertsettingswidget.h"

#include "imagedialogtestsupport.h"
#include "img_manip/imageconverter.h"
#include "model/fixedpalettes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <memory>

namespace imagedialogtest
{
namespace
{

using Pairs = std::vector<std::pair<QString, QString>>;

// Fixture that builds the settings widget against the fixture's palette collection and fake
// prompts.
class ConvertSettingsWidgetTest : public ImageDialogTest
{
protected:
    // form selects the label-and-field arrangement instead of group boxes; destination is passed
    // to all three of the constructor's trailing flags.
    std::unique_ptr<ImageConvertSettingsWidget> makeWidget(bool form = false, bool destination = false)
    {
        auto widget = std::make_unique<ImageConvertSettingsWidget>(
            nullptr, &m_collection, lastColours(), form, destination, destination, destination);
        widget->setPrompts(&m_prompts);
        return widget;
    }
    // Both helpers depend on child order: the first combo box found is the palette method and the
    // second is the mode.
    static QComboBox* paletteCombo(const QWidget& w) { return w.findChildren<QComboBox*>().value(0); }
    static QComboBox* modeCombo(const QWidget& w) { return w.findChildren<QComboBox*>().value(1); }
};

TEST_F(ConvertSettingsWidgetTest, ControlsAndTheirItems)
{
    auto widget = makeWidget();
    QStringList titles;
    for (const QGroupBox* group : widget->findChildren<QGroupBox*>())
        titles << group->title();
    // The default arrangement has only these two groups; the destination controls are absent.
    EXPECT_EQ(titles, (QStringList { "Destination palette", "Destination mode" }));
    // 86 pixels high, or higher where the font needs it.
    EXPECT_EQ(widget->findChildren<QGroupBox*>()[0]->minimumHeight(), 86);
    ASSERT_EQ(widget->findChildren<QComboBox*>().size(), 2);
    QStringList items;
    for (int i = 0; i < paletteCombo(*widget)->count(); ++i)
        items << paletteCombo(*widget)->itemText(i);
    EXPECT_EQ(
        items, (QStringList { "Grayscale", "Extended grayscale", "Last palette", "From DB", "From file" }));
    EXPECT_EQ(modeCombo(*widget)->itemText(1), "Continuous");
    QCheckBox* interpolate = widget->findChild<QCheckBox*>();
    EXPECT_EQ(interpolate->text(), "Interpolate colors");
    // Interpolate starts unchecked and disabled because the mode starts at Indexed.
    EXPECT_FALSE(interpolate->isChecked());
    EXPECT_FALSE(interpolate->isEnabled());

    // The form arrangement with the destination controls, as a batch dialog would use it.
    auto form = makeWidget(true, true);
    EXPECT_TRUE(form->findChildren<QGroupBox*>().isEmpty());
    QStringList labels;
    // Only labels ending in a colon are collected, so the placeholder and any other labels are
    // left out.
    for (const QLabel* label : form->findChildren<QLabel*>())
        if (label->text().endsWith(QLatin1Char(':')))
            labels << label->text();
    EXPECT_EQ(labels,
        (QStringList {
            "Destination palette:", "Destination mode:", "Destination format:", "Destination folder:" }));
    // The form widget's second combo box offers "Current palette" as its third item.
    EXPECT_EQ(form->findChildren<QComboBox*>().value(1)->itemText(2), "Current palette");
    // Defaults before any setting is applied: ".bmp" and no folder.
    EXPECT_EQ(form->getDestExtension(), ".bmp");
    EXPECT_EQ(form->getDestFolder(), "");
}

TEST_F(ConvertSettingsWidgetTest, EveryPaletteMethodReachesTheConverter)
{
    Palette<unsigned int> fromFile;
    // Components are given shifted left by 8 with full alpha, so 128 << 8 is 32768; the fixture's
    // GIMP file is expected to load to these two colours.
    fromFile.addColor(0, 128 << 8, 255 << 8, 65535);
    fromFile.addColor(255 << 8, 255 << 8, 0, 65535);
    const std::pair<const char*, Palette<unsigned int>> rows[] = {
        { "Grayscale", createGrayscalePalette() },
        { "ExtendedGrayscale", createExtendedGrayscalePalette() },
        { "LastPalette", lastColours() },
        { "FromDB", fourColours() },
        { "FromFile", fromFile },
    };
    auto widget = makeWidget();
    Pairs names { { "db_palette", "test/four" }, { "file_palette", m_gimpFile } };
    // The database and file names are set once, so items 3 and 4 have something to load.
    ASSERT_TRUE(widget->applySettings(names));
    // Combo position item matches rows[item], and each built converter keeps the default indexed
    // 8-bit mode with interpolation off.
    for (int item = 0; item < 5; ++item) {
        SCOPED_TRACE(rows[item].first);
        paletteCombo(*widget)->setCurrentIndex(item);
        std::unique_ptr<ImageConverter> converter(widget->buildConverter());
        EXPECT_TRUE(converter->getErrors().empty());
        EXPECT_EQ(converter->getPalette().colors, rows[item].second.colors);
        EXPECT_EQ(converter->getMode(), VXImage::MODE_INDEXED_8BIT);
        EXPECT_FALSE(converter->getInterpolate());
    }

    // Names that give nothing reach the converter as they are; it reports them.
    Pairs unknown { { "palette", "3" }, { "db_palette", "test/none" } };
    ASSERT_TRUE(widget->applySettings(unknown));
    std::unique_ptr<ImageConverter> converter(widget->buildConverter());
    EXPECT_EQ(converter->getErrors(), (PaletteSourceErrors { { ERROR_NOT_IN_COLLECTION, "test/none" } }));
}

TEST_F(ConvertSettingsWidgetTest, ModeSwitchEnablesInterpolateColors)
{
    auto widget = makeWidget();
    QCheckBox* interpolate = widget->findChild<QCheckBox*>();
    std::vector<VXImage::ImageMode> emitted;
    QObject::connect(widget.get(), &ImageConvertSettingsWidget::modeChanged,
        [&emitted](VXImage::ImageMode mode) { emitted.push_back(mode); });

    // Each step should emit modeChanged, including the checkbox toggle, which repeats the current
    // mode.
    modeCombo(*widget)->setCurrentIndex(1);
    EXPECT_TRUE(interpolate->isEnabled());
    interpolate->setChecked(true); // toggling re-runs the preview too
    std::unique_ptr<ImageConverter> continuous(widget->buildConverter());
    EXPECT_EQ(continuous->getMode(), VXImage::MODE_CONTINUOUS);
    EXPECT_TRUE(continuous->getInterpolate());

    // Back to "Indexed": disabled, but the check stays.
    modeCombo(*widget)->setCurrentIndex(0);
    EXPECT_FALSE(interpolate->isEnabled());
    EXPECT_TRUE(interpolate->isChecked());
    std::unique_ptr<ImageConverter> indexed(widget->buildConverter());
    EXPECT_EQ(indexed->getMode(), VXImage::MODE_INDEXED_8BIT);
    // Three emissions: Continuous from the mode switch, Continuous again from the toggle, then
    // Indexed.
    EXPECT_EQ(emitted,
        (std::vector<VXImage::ImageMode> {
            VXImage::MODE_CONTINUOUS, VXImage::MODE_CONTINUOUS, VXImage::MODE_INDEXED_8BIT }));
}

TEST_F(ConvertSettingsWidgetTest, EachPaletteMethodShowsItsRow)
{
    auto widget = makeWidget();
    // The first line edit holds the database name and the second holds the file name.
    const QList<QLineEdit*> names = widget->findChildren<QLineEdit*>();
    ASSERT_EQ(names.size(), 2);
    QWidget* placeholder = nullptr;
    // The placeholder row is found through its label of a single space, and the row itself is that
    // label's parent.
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->text() == QLatin1String(" "))
            placeholder = label->parentWidget();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_FALSE(placeholder->isVisibleTo(widget.get()));
    QSignalSpy spy(widget.get(), &ImageSettingsWidget::paletteMethodChanged);
    // Starting at 4 means every call changes the current index, since the widget starts at 0;
    // otherwise the first call would emit nothing and the count of 5 would fail.
    for (int item : { 4, 3, 2, 1, 0 }) {
        SCOPED_TRACE(item);
        paletteCombo(*widget)->setCurrentIndex(item);
        // Items 0 to 2 need no name, so they show the placeholder instead of a line edit.
        EXPECT_EQ(placeholder->isVisibleTo(widget.get()), item <= 2);
        EXPECT_EQ(names[0]->isVisibleTo(widget.get()), item == 3);
        EXPECT_EQ(names[1]->isVisibleTo(widget.get()), item == 4);
    }
    EXPECT_EQ(spy.count(), 5);
}

TEST_F(ConvertSettingsWidgetTest, ChooseDestFolderFillsTheFolder)
{
    struct FolderPrompts : widgetstest::FakePrompts {
        QString answer;
        QString existingDirectory(QWidget*, const QString& caption, const QString& dir) override
        {
            asked.push_back({ QStringLiteral("folder"), caption, QString(), dir });
            return answer;
        }
    } prompts;
    auto widget = makeWidget(true, true);
    widget->setPrompts(&prompts);
    prompts.answer = m_dir.path();
    widget->chooseDestFolder();
    EXPECT_EQ(widget->getDestFolder(), m_dir.path());
    prompts.answer.clear();
    widget->chooseDestFolder(); // cancelled
    EXPECT_EQ(widget->getDestFolder(), m_dir.path());
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].title, "Destination folder");
    EXPECT_EQ(prompts.asked[0].dir, QDir::currentPath());
    EXPECT_EQ(prompts.asked[1].dir, m_dir.path());
}

TEST_F(ConvertSettingsWidgetTest, SettingsTextAndItsRefusals)
{
    auto widget = makeWidget();
    // Default text: one key:value line per setting, each ending in a newline.
    EXPECT_EQ(widget->getSettingsString(), "mode:0\ninterpolate:0\npalette:0\ndb_palette:\nfile_palette:\n");
    QSignalSpy spy(widget.get(), &ImageSettingsWidget::paletteMethodChanged);
    // The "2.0.0" key and "dither" are accepted and ignored; they do not appear in the text that
    // follows.
    Pairs taken { { "2.0.0", "" }, { "interpolate", "1" }, { "mode", "1" }, { "palette", "4" },
        { "db_palette", "test/four" }, { "file_palette", "x.gpl" }, { "dither", "5" } };
    ASSERT_TRUE(widget->applySettings(taken));
    const QString applied = "mode:1\ninterpolate:1\npalette:4\ndb_palette:test/four\nfile_palette:x.gpl\n";
    EXPECT_EQ(widget->getSettingsString(), applied);
    // Applying settings changes the palette method without emitting paletteMethodChanged.
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(widget->findChild<QCheckBox*>()->isEnabled());
    // Mode 1 enables interpolate, and palette 4 shows the file-name line edit.
    EXPECT_TRUE(widget->findChildren<QLineEdit*>()[1]->isVisibleTo(widget.get()));

    // The quantise dialog's "From image" and "B/W" are not in this list.
    for (const char* foreign : { "6", "7", "-2" }) {
        // Each of these out-of-range numbers is accepted and falls back to the grayscale palette.
        Pairs pairs { { "palette", foreign } };
        ASSERT_TRUE(widget->applySettings(pairs));
        std::unique_ptr<ImageConverter> converter(widget->buildConverter());
        EXPECT_EQ(converter->getPalette().colors, createGrayscalePalette().colors) << foreign;
    }
    // Restores the full settings so each refusal below can be checked against applied.
    ASSERT_TRUE(widget->applySettings(taken));
    // Each list is refused as a whole: in the fourth, palette 1 comes before the bad interpolate
    // value, yet the text stays unchanged, so nothing is applied in part.
    const Pairs refused[] = {
        { { "mode", "2" } },
        { { "mode", "continuous" } },
        { { "interpolate", "yes" } },
        { { "palette", "1" }, { "interpolate", "" } },
        { { "palette", "x" } },
    };
    for (const Pairs& pairs : refused) {
        SCOPED_TRACE(pairs.back().first.toStdString() + ":" + pairs.back().second.toStdString());
        EXPECT_FALSE(widget->applySettings(pairs));
        EXPECT_EQ(widget->getSettingsString(), applied);
    }

    // Only a widget with the destination controls keeps them.
    auto batch = makeWidget(true, true);
    // Extension number 9 is expected to select ".png".
    Pairs destination { { "extension", "9" }, { "folder", m_dir.path() } };
    ASSERT_TRUE(batch->applySettings(destination));
    EXPECT_EQ(batch->getSettingsString(),
        "mode:0\ninterpolate:0\npalette:0\ndb_palette:\nfile_palette:\nextension:9\nfolder:" + m_dir.path()
            + "\n");
    EXPECT_EQ(batch->getDestExtension(), ".png");
    Pairs badExtension { { "extension", "20" } };
    // Number 20 is refused, and the earlier ".png" stays.
    EXPECT_FALSE(batch->applySettings(badExtension));
    EXPECT_EQ(batch->getDestExtension(), ".png");

    // Only the formats the program writes are offered: GIF through its own
    // writer, the others as Qt's plugins can; numbers keep their meaning.
    const auto* extensions = batch->findChild<QComboBox*>(QStringLiteral("destinationExtension"));
    ASSERT_NE(extensions, nullptr);
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    QStringList offered;
    for (int i = 0; i < extensions->count(); ++i) {
        const QString extension = extensions->itemText(i);
        offered << extension;
        // Each offered extension is either ".gif" or one Qt reports it can write, compared without
        // the leading dot.
        EXPECT_TRUE(extension == ".gif" || writable.contains(extension.mid(1).toLatin1()))
            << extension.toStdString();
    }
    for (const char* always : { ".bmp", ".gif", ".jpg", ".png", ".ppm" })
        EXPECT_TRUE(offered.contains(always)) << always;
    EXPECT_FALSE(offered.contains(".svg"));
    EXPECT_FALSE(offered.contains(".svgz"));
    // ".svg", number 11, is a known extension this program cannot write: the choice stays.
    Pairs svg { { "extension", "11" } };
    // Accepted, yet the extension stays ".png".
    EXPECT_TRUE(batch->applySettings(svg));
    EXPECT_EQ(batch->getDestExtension(), ".png");
    Pairs gif { { "extension", "2" } };
    ASSERT_TRUE(batch->applySettings(gif));
    EXPECT_EQ(batch->getDestExtension(), ".gif");
    // The settings text stores the extension's number, not its text.
    EXPECT_TRUE(batch->getSettingsString().contains("\nextension:2\n"));
}

} // namespace
} // namespace imagedialogtest
