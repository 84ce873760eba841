// The quantise settings widget: what each control hands the quantiser, which
// panel each palette method shows, and its settings text.
#include "img_manip/imagequantisizesettingswidget.h"

#include "imagedialogtestsupport.h"
#include "img_manip/imagequantisizer.h"
#include "model/fixedpalettes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>

namespace imagedialogtest
{
namespace
{

using Pairs = std::vector<std::pair<QString, QString>>;

/// The collection and the file name fields, in this order.
QList<QLineEdit*> nameEdits(const QWidget& widget)
{
    QList<QLineEdit*> names;
    // findChildren also returns the line edit that a QSpinBox keeps inside itself. Skipping every
    // edit whose parent is a spin box leaves only the two name fields, which the tests index as
    // [0] and [1].
    for (QLineEdit* edit : widget.findChildren<QLineEdit*>())
        if (qobject_cast<QSpinBox*>(edit->parent()) == nullptr)
            names << edit;
    return names;
}

class QuantisizeSettingsWidgetTest : public ImageDialogTest
{
protected:
    // The three trailing false flags give the plain layout. ControlsAndTheirItems shows that
    // passing true for all three turns item 2 into "Current palette" and adds a second format
    // group and a folder group. The prompts go to m_prompts, so file and DB dialogs answer with
    // what each test queues there.
    std::unique_ptr<ImageQuantisizeSettingsWidget> makeWidget(int maximumPaletteSize = 1024)
    {
        auto widget = std::make_unique<ImageQuantisizeSettingsWidget>(
            nullptr, &m_collection, lastColours(), maximumPaletteSize, false, false, false);
        widget->setPrompts(&m_prompts);
        return widget;
    }
    // Each combo is looked up by an item text that appears in that combo's list alone, as the item
    // lists checked below show, so no lookup depends on child order.
    static QComboBox* paletteCombo(const QWidget& w) { return comboWith(w, QStringLiteral("B/W")); }
    static QComboBox* ditherCombo(const QWidget& w) { return comboWith(w, QStringLiteral("Bayer8")); }
    static QComboBox* formatCombo(const QWidget& w) { return comboWith(w, QStringLiteral("Continuous")); }
    static QComboBox* methodCombo(const QWidget& w) { return comboWith(w, QStringLiteral("Distinct HSV")); }
};

TEST_F(QuantisizeSettingsWidgetTest, ControlsAndTheirItems)
{
    auto widget = makeWidget();
    // 200 pixels wide, or wider where the font needs it.
    EXPECT_EQ(widget->minimumWidth(), 200);
    QStringList titles;
    for (const QGroupBox* group : widget->findChildren<QGroupBox*>())
        titles << group->title();
    // With the three flags false, the widget holds exactly these three groups, in this child
    // order.
    EXPECT_EQ(titles, (QStringList { "Destination palette", "Dithering", "Destination format" }));
    const auto items = [](const QComboBox* combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(paletteCombo(*widget)),
        (QStringList { "Grayscale", "Extended grayscale", "Last palette", "Quantized", "From DB", "From file",
            "From image", "B/W" }));
    EXPECT_EQ(
        items(methodCombo(*widget)), (QStringList { "Median cut", "Popularity", "Wu", "Distinct HSV" }));
    EXPECT_EQ(items(ditherCombo(*widget)),
        (QStringList { "Nearest", "Floyd-Steinberg", "Burkes", "Jarvis, Judice & Ninke", "Stucki", "Sierra",
            "Two Row Sierra", "Sierra Lite", "Atkinson", "Bayer2", "Bayer3", "Bayer4", "Bayer8" }));
    EXPECT_EQ(items(formatCombo(*widget)), (QStringList { "Indexed", "Continuous" }));
    // Every combo starts at item 0, so the defaults are Grayscale, Median cut, Nearest and
    // Indexed.
    for (const QComboBox* combo : widget->findChildren<QComboBox*>())
        EXPECT_EQ(combo->currentIndex(), 0);

    ImageQuantisizeSettingsWidget current(nullptr, &m_collection, lastColours(), 1024, true, true, true);
    EXPECT_EQ(paletteCombo(current)->itemText(2), "Current palette");
    titles.clear();
    for (const QGroupBox* group : current.findChildren<QGroupBox*>())
        titles << group->title();
    EXPECT_EQ(titles,
        (QStringList { "Destination palette", "Dithering", "Destination format", "Destination format",
            "Destination folder" }));
    // Only the formats the program writes (the convert widget's test goes through them).
    const auto* extensions = current.findChild<QComboBox*>(QStringLiteral("destinationExtension"));
    ASSERT_NE(extensions, nullptr);
    EXPECT_GE(extensions->findText(".png"), 0);
    EXPECT_EQ(extensions->findText(".svg"), -1);
    // Without any settings applied, the destination extension is .bmp.
    EXPECT_EQ(current.getDestExtension(), ".bmp");
}

// Each palette method reaches the quantiser with its own arguments.
TEST_F(QuantisizeSettingsWidgetTest, EveryPaletteMethodReachesTheQuantiser)
{
    // item is the position in the palette combo, and paletteMethod is the number the quantiser
    // receives. The two do not match one to one: Quantized is item 3 but method 2, and B/W is item
    // 7 but method 5.
    struct Row {
        const char* name;
        int item;
        int paletteMethod;
        Palette<unsigned int> palette; ///< empty: settled later by quantisize
        PaletteSourceErrors errors;
    };
    // Channels are 16-bit, so an 8-bit value v enters as v << 8: 128 becomes 32768 and 255 becomes
    // 65280. The row expects exactly these colours from m_gimpFile.
    Palette<unsigned int> fromFile;
    fromFile.addColor(0, 128 << 8, 255 << 8, 65535);
    fromFile.addColor(255 << 8, 255 << 8, 0, 65535);
    // White is 255 << 8 = 65280 per channel, not 65535.
    Palette<unsigned int> blackWhite;
    blackWhite.addColor(0, 0, 0, 65535);
    blackWhite.addColor(65280, 65280, 65280, 65535);
    // LastPalette, FromDB and FromFile all reach the quantiser as method 3, so only the palette
    // tells them apart.
    const Row rows[] = {
        { "Grayscale", 0, 0, createGrayscalePalette(), {} },
        { "ExtendedGrayscale", 1, 1, createExtendedGrayscalePalette(), {} },
        { "LastPalette", 2, 3, lastColours(), {} },
        { "Quantized", 3, 2, {}, {} },
        { "FromDB", 4, 3, fourColours(), {} },
        { "FromFile", 5, 3, fromFile, {} },
        { "FromImage", 6, 4, {}, {} },
        { "BlackWhite", 7, 5, blackWhite, {} },
    };
    auto widget = makeWidget();
    // Only these two keys are given, so items 4 and 5 have a name and a file to load.
    // applySettings accepts a text that lacks the other keys.
    Pairs names { { "db_palette", "test/four" }, { "file_palette", m_gimpFile } };
    ASSERT_TRUE(widget->applySettings(names));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        paletteCombo(*widget)->setCurrentIndex(row.item);
        std::unique_ptr<ImageQuantisizer> quantisizer(widget->buildQuantisizer());
        EXPECT_EQ(quantisizer->getPaletteMethod(), row.paletteMethod);
        // Every expected error list is empty because the DB name and the file both resolve.
        EXPECT_EQ(quantisizer->getErrors(), row.errors);
        if (!row.palette.colors.empty()) {
            EXPECT_EQ(quantisizer->getPalette().colors, row.palette.colors);
        }
        // Changing the palette item leaves the dither, format and interpolation at their defaults.
        EXPECT_EQ(quantisizer->getDitherMethod(), 0);
        EXPECT_EQ(quantisizer->getFormat(), VXImage::MODE_INDEXED_8BIT);
        EXPECT_FALSE(quantisizer->getInterpolate());
    }
}

TEST_F(QuantisizeSettingsWidgetTest, QuantisationMethodAndSizeReachTheQuantiser)
{
    auto widget = makeWidget();
    // Item 3 (Quantized) is the only palette item that shows the size spin box; see
    // EachPaletteMethodShowsItsPanel.
    paletteCombo(*widget)->setCurrentIndex(3);
    QSpinBox* size = widget->findChild<QSpinBox*>();
    for (int method = 0; method < 4; ++method) {
        SCOPED_TRACE(method);
        methodCombo(*widget)->setCurrentIndex(method);
        // A different size on each pass means a stale value carried over from the previous pass
        // would fail the check.
        size->setValue(10 + method);
        std::unique_ptr<ImageQuantisizer> quantisizer(widget->buildQuantisizer());
        // The algorithm number is the combo index: 0 is Median cut and 3 is Distinct HSV.
        EXPECT_EQ(quantisizer->getAlgorithm(), method);
        EXPECT_EQ(quantisizer->getPaletteSize(), 10 + method);
    }
}

// Every dither item reaches the ditherer its text names: the settings keep the
// item, the quantiser gets the kernel.
TEST_F(QuantisizeSettingsWidgetTest, EveryDitherItemReachesTheDithererItNames)
{
    // These are kernel numbers, not list positions. Floyd-Steinberg is item 1 but kernel 3, and
    // Atkinson is item 8 but kernel 1. Only Nearest, Burkes, Sierra Lite and the four Bayer
    // entries keep their position.
    const std::pair<const char*, int> rows[]
        = { { "Nearest", 0 }, { "Floyd-Steinberg", 3 }, { "Burkes", 2 }, { "Jarvis, Judice & Ninke", 4 },
              { "Stucki", 8 }, { "Sierra", 6 }, { "Two Row Sierra", 5 }, { "Sierra Lite", 7 },
              { "Atkinson", 1 }, { "Bayer2", 9 }, { "Bayer3", 10 }, { "Bayer4", 11 }, { "Bayer8", 12 } };
    auto widget = makeWidget();
    QSignalSpy spy(widget.get(), &ImageQuantisizeSettingsWidget::ditherMethodChanged);
    for (const auto& [text, method] : rows) {
        SCOPED_TRACE(text);
        // The item is found by its text, so the table can stay in kernel terms.
        const int item = ditherCombo(*widget)->findText(QString::fromUtf8(text));
        ditherCombo(*widget)->setCurrentIndex(item);
        std::unique_ptr<ImageQuantisizer> quantisizer(widget->buildQuantisizer());
        EXPECT_EQ(quantisizer->getDitherMethod(), method);
        // The settings text stores the list position, for example dither:1 for Floyd-Steinberg,
        // while the quantiser gets kernel 3.
        EXPECT_TRUE(widget->getSettingsString().endsWith(QStringLiteral("dither:%1\n").arg(item)));
    }
    // There are 13 rows but only 12 signals, because the first row selects Nearest, which is
    // already current.
    EXPECT_EQ(spy.count(), 12);
}

TEST_F(QuantisizeSettingsWidgetTest, FormatItemsGiveIndexedOrContinuous)
{
    auto widget = makeWidget();
    std::vector<VXImage::ImageMode> emitted;
    QObject::connect(widget.get(), &ImageQuantisizeSettingsWidget::formatChanged,
        [&emitted](VXImage::ImageMode format) { emitted.push_back(format); });
    formatCombo(*widget)->setCurrentIndex(1);
    std::unique_ptr<ImageQuantisizer> continuous(widget->buildQuantisizer());
    EXPECT_EQ(continuous->getFormat(), VXImage::MODE_CONTINUOUS);
    // Continuous output still has interpolation off.
    EXPECT_FALSE(continuous->getInterpolate());
    formatCombo(*widget)->setCurrentIndex(0);
    std::unique_ptr<ImageQuantisizer> indexed(widget->buildQuantisizer());
    EXPECT_EQ(indexed->getFormat(), VXImage::MODE_INDEXED_8BIT);
    // Each setCurrentIndex emits one formatChanged, in order, and building quantisers emits
    // nothing.
    EXPECT_EQ(
        emitted, (std::vector<VXImage::ImageMode> { VXImage::MODE_CONTINUOUS, VXImage::MODE_INDEXED_8BIT }));
}

TEST_F(QuantisizeSettingsWidgetTest, EachPaletteMethodShowsItsPanel)
{
    auto widget = makeWidget();
    QSpinBox* size = widget->findChild<QSpinBox*>();
    const QList<QLineEdit*> names = nameEdits(*widget);
    ASSERT_EQ(names.size(), 2);
    QSignalSpy spy(widget.get(), &ImageSettingsWidget::paletteMethodChanged);
    // The widget is never shown, so isVisibleTo reports visibility relative to the widget. The
    // size box shows only for item 3, the collection name only for item 4 and the file name only
    // for item 5.
    for (int item = 0; item < 8; ++item) {
        SCOPED_TRACE(item);
        paletteCombo(*widget)->setCurrentIndex(item);
        EXPECT_EQ(size->isVisibleTo(widget.get()), item == 3);
        EXPECT_EQ(names[0]->isVisibleTo(widget.get()), item == 4);
        EXPECT_EQ(names[1]->isVisibleTo(widget.get()), item == 5);
    }
    // Eight items give only seven signals, because item 0 is already current.
    EXPECT_EQ(spy.count(), 7);

    // Leaving an edited name counts as a change of the palette method.
    spy.clear();
    // After the loop the palette item is 7, and the collection edit is hidden there.
    names[0]->setText(QStringLiteral("test/four"));
    emit names[0]->editingFinished();
    ASSERT_EQ(spy.count(), 1);
    // The signal carries the current combo item, 7, not the quantiser's method number for B/W,
    // which is 5.
    EXPECT_EQ(spy[0][0].toInt(), 7);
}

TEST_F(QuantisizeSettingsWidgetTest, PaletteSizeFollowsTheMaximum)
{
    struct Row {
        int maximum;
        int value;
        int step;
    };
    // In these rows the step is the maximum / 16 in integer division (100 gives 6, 1024 gives 64,
    // 65536 gives 4096). The start value is 256, capped at the maximum, which is why the 100 row
    // starts at 100.
    for (const Row& row : { Row { 100, 100, 6 }, Row { 1024, 256, 64 }, Row { 65536, 256, 4096 } }) {
        SCOPED_TRACE(row.maximum);
        auto widget = makeWidget(row.maximum);
        QSpinBox* size = widget->findChild<QSpinBox*>();
        EXPECT_EQ(size->minimum(), 2);
        EXPECT_EQ(size->maximum(), row.maximum);
        EXPECT_EQ(size->value(), row.value);
        EXPECT_EQ(size->singleStep(), row.step);
        EXPECT_EQ(size->maximumWidth(), 100);
        // The control clamps what it is given.
        size->setValue(row.maximum + 1000);
        EXPECT_EQ(size->value(), row.maximum);
        size->setValue(0);
        // 2 is the minimum.
        EXPECT_EQ(size->value(), 2);
    }
}

TEST_F(QuantisizeSettingsWidgetTest, ChooseFileFillsTheFileName)
{
    QSettings().setValue(QStringLiteral("default_palette_dir"), m_dir.path());
    auto widget = makeWidget();
    paletteCombo(*widget)->setCurrentIndex(5);
    QSignalSpy spy(widget.get(), &ImageSettingsWidget::paletteMethodChanged);
    // The answers are consumed in order. The empty string stands for a cancelled dialog.
    m_prompts.fileAnswers = { m_gimpFile, QString() };
    widget->chooseFile();
    widget->chooseFile(); // cancelled: nothing changes
    ASSERT_EQ(m_prompts.asked.size(), 2u);
    EXPECT_EQ(m_prompts.asked[0].title, "Open palette");
    EXPECT_EQ(m_prompts.asked[0].dir, m_dir.path());
    EXPECT_EQ(m_prompts.asked[0].text,
        "All palette files (*.gpl *.gimp *.aco *.map *.fractint *.pal);;GIMP palettes (*.gpl *.gimp);;"
        "Adobe palettes (*.aco);;Fractint palettes (*.map *.fractint);;Microsoft palettes (*.pal);;"
        "All files (* *.*)");
    // Only the accepted choice emits. The value 5 is the From file item, not quantiser method 3.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 5);
    EXPECT_TRUE(widget->getSettingsString().contains(QStringLiteral("file_palette:") + m_gimpFile + "\n"));
}

TEST_F(QuantisizeSettingsWidgetTest, BrowseDBFillsTheCollectionName)
{
    auto widget = makeWidget();
    paletteCombo(*widget)->setCurrentIndex(4);
    QSignalSpy spy(widget.get(), &ImageSettingsWidget::paletteMethodChanged);
    // Cancelled, then accepted on the first palette of the collection.
    bool accept = false;
    // The lambda reads accept by reference, so flipping it between the two browseDB calls changes
    // the answer.
    m_prompts.execAnswer = [&accept](QDialog*) { return accept ? QDialog::Accepted : QDialog::Rejected; };
    widget->browseDB();
    // A rejected dialog leaves the collection name empty.
    EXPECT_EQ(nameEdits(*widget)[0]->text(), "");
    accept = true;
    widget->browseDB();
    EXPECT_EQ(nameEdits(*widget)[0]->text(), "test/four");
    ASSERT_EQ(m_prompts.asked.size(), 2u);
    EXPECT_EQ(m_prompts.asked[0].title, "Browse the DB");
    // The browse dialog is parented to the settings widget.
    EXPECT_EQ(m_prompts.asked[0].parent, widget.get());
    ASSERT_EQ(spy.count(), 1);
    // The signal carries item 4 (From DB).
    EXPECT_EQ(spy[0][0].toInt(), 4);
    std::unique_ptr<ImageQuantisizer> quantisizer(widget->buildQuantisizer());
    EXPECT_EQ(quantisizer->getPalette().colors, fourColours().colors);
}

TEST_F(QuantisizeSettingsWidgetTest, SettingsTextAndItsRefusals)
{
    auto widget = makeWidget();
    // Keys come out in a fixed order (format, palette, db_palette, file_palette, dither), one
    // "key:value" per line. The palette size is not part of the text.
    EXPECT_EQ(widget->getSettingsString(), "format:0\npalette:0\ndb_palette:\nfile_palette:\ndither:0\n");

    int signalsEmitted = 0;
    const auto count = [&signalsEmitted] { ++signalsEmitted; };
    QObject::connect(widget.get(), &ImageSettingsWidget::paletteMethodChanged, count);
    QObject::connect(widget.get(), &ImageQuantisizeSettingsWidget::formatChanged, count);
    QObject::connect(widget.get(), &ImageQuantisizeSettingsWidget::ditherMethodChanged, count);
    // The keys come in a different order than they are written back. The "2.0.0" key is accepted,
    // and size 17 is accepted without moving the spin box, which stays at 256.
    Pairs taken { { "2.0.0", "" }, { "dither", "4" }, { "palette", "5" }, { "format", "1" },
        { "db_palette", "test/four" }, { "file_palette", " a b.gpl" }, { "size", "17" } };
    ASSERT_TRUE(widget->applySettings(taken));
    // The file name's leading space and inner space are kept verbatim.
    const QString applied = "format:1\npalette:5\ndb_palette:test/four\nfile_palette: a b.gpl\ndither:4\n";
    EXPECT_EQ(widget->getSettingsString(), applied);
    // Applying emits nothing: the dialog previews once afterwards.
    EXPECT_EQ(signalsEmitted, 0);
    QSpinBox* size = widget->findChild<QSpinBox*>();
    EXPECT_EQ(size->value(), 256);
    // Palette 5 (From file) is applied, so the file name edit shows even though no signal was
    // emitted.
    EXPECT_TRUE(nameEdits(*widget)[1]->isVisibleTo(widget.get()));

    // Kept so the quantiser built after the refusals can be compared with it.
    const std::unique_ptr<ImageQuantisizer> takenQuantisizer(widget->buildQuantisizer());

    // What cannot be applied refuses the whole text and leaves every control. This list holds every
    // palette method of the shared settings id and no other dialog has a dither list, so an index
    // outside either list is no other dialog's.
    const Pairs refused[] = {
        { { "palette", "2" }, { "dither", "many" } },
        { { "palette", "" } },
        { { "palette", "3" }, { "format", "2" } },
        { { "format", "-1" } },
        { { "dither", "1.5" } },
        { { "palette", "8" } },
        { { "palette", "1" }, { "dither", "13" } },
        { { "palette", "-1" } },
        { { "dither", "-5" } },
        { { "palette", "99999999999999999999" } },
    };
    // Some texts pair a valid value with a bad one, such as palette 2 with dither "many". The
    // valid value must not be applied either. Palette 8 and dither 13 are each one past the last
    // item; the rest are empty, negative, fractional, non-numeric or past the int range.
    for (const Pairs& pairs : refused) {
        // Each trace names the first key and the last value.
        SCOPED_TRACE(pairs.front().first.toStdString() + ":" + pairs.back().second.toStdString());
        EXPECT_FALSE(widget->applySettings(pairs));
        EXPECT_EQ(widget->getSettingsString(), applied);
    }
    std::unique_ptr<ImageQuantisizer> quantisizer(widget->buildQuantisizer());
    // After the refusals, the quantiser is built from the same settings as before.
    EXPECT_EQ(quantisizer->getPaletteMethod(), takenQuantisizer->getPaletteMethod());
    EXPECT_EQ(quantisizer->getDitherMethod(), takenQuantisizer->getDitherMethod());
}

} // namespace
} // namespace imagedialogtest
