/*
 * Runs each palette-source case against both ImageQuantisizer and ImageConverter through a
 * parameterised suite. Each Engine holds lambdas that build the engine on a PaletteDB, hand it a
 * collection name or a file path, read its errors, and fetch the palette it announces through
 * paletteChanged during a one-pixel run. SetUp fills the collection before building the engine,
 * because the engine gets the collection pointer when it is constructed. The cases cover a name
 * found, a name missing, empty names, a real GIMP file and files that fail. In every failing case
 * the expected palette is grayscale with exactly one error.
 */
#include "img_manip/imageconverter.h"
#include "img_manip/imagequantisizer.h"
#include "model/fixedpalettes.h"
#include "model/palettedb.h"
#include "quantizetestsupport.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Both engines take their palette from the collection or a file the same
// way; each case runs against both.
struct Engine {
    const char* name;
    // The engine comes back as a QObject, and the other lambdas cast it back to the T it was made
    // as.
    std::function<std::unique_ptr<QObject>(PaletteDB*)> make;
    std::function<void(QObject*, const QString&)> fromDB;
    std::function<void(QObject*, const QString&)> fromFile;
    std::function<PaletteSourceErrors(QObject*)> errors;
    std::function<Palette<unsigned int>(QObject*)> palette; // as announced by the next run
};

template <typename T> Palette<unsigned int> announcedPalette(T* engine)
{
    Palette<unsigned int> announced;
    QObject::connect(
        engine, &T::paletteChanged, [&announced](const Palette<unsigned int>& p) { announced = p; });
    // A one-pixel run with an empty palette argument makes the engine settle and announce its
    // palette.
    auto image = qtest::rgbImage(1, 1, { 0x808080 });
    std::unique_ptr<VXImage> result;
    // if constexpr picks the entry point, quantisize for the quantiser and convert for the
    // converter, so only the branch that exists on T is compiled.
    if constexpr (std::is_same_v<T, ImageQuantisizer>)
        result.reset(engine->quantisize(image.get(), Palette<unsigned int>()));
    else
        result.reset(engine->convert(image.get(), Palette<unsigned int>()));
    return announced;
}

template <typename T> Engine engineOf(const char* name)
{
    return { name, [](PaletteDB* db) { return std::make_unique<T>(db); },
        [](QObject* e, const QString& n) { static_cast<T*>(e)->setPaletteFromDB(n); },
        [](QObject* e, const QString& f) { static_cast<T*>(e)->setPaletteFromFile(f); },
        [](QObject* e) { return static_cast<T*>(e)->getErrors(); },
        [](QObject* e) { return announcedPalette(static_cast<T*>(e)); } };
}

class PaletteSourceTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        Palette<unsigned int> first = qtest::paletteOf({ 0x112233, 0x445566 });
        first.setAttribute(ATTRIBUTE_NAME, "test/two");
        Palette<unsigned int> second = qtest::paletteOf({ 0x778899 });
        second.setAttribute(ATTRIBUTE_NAME, "test/two"); // same name: the first wins
        collection.push_back(first);
        collection.push_back(second);
        // The engine is built after both palettes are in, since it takes the collection pointer.
        engine = GetParam().make(&collection);
    }

    PaletteDB collection;
    std::unique_ptr<QObject> engine;
};

TEST_P(PaletteSourceTest, CollectionPaletteByName)
{
    GetParam().fromDB(engine.get(), "test/two");
    EXPECT_TRUE(GetParam().errors(engine.get()).empty());
    // Only the first palette named test/two is found; the one-colour second palette is never used.
    EXPECT_EQ(qtest::colorsOf(GetParam().palette(engine.get())),
        (std::vector<unsigned int> { 0x112233, 0x445566 }));
}

TEST_P(PaletteSourceTest, MissingCollectionPaletteIsAnError)
{
    GetParam().fromDB(engine.get(), "test/none");
    EXPECT_EQ(
        GetParam().errors(engine.get()), (PaletteSourceErrors { { ERROR_NOT_IN_COLLECTION, "test/none" } }));
    // A missing name falls back to the grayscale palette.
    EXPECT_EQ(GetParam().palette(engine.get()), createGrayscalePalette());
}

TEST_P(PaletteSourceTest, EmptyNamesKeepGrayscaleWithoutError)
{
    // Empty names count as no choice rather than as a failure.
    GetParam().fromDB(engine.get(), "");
    GetParam().fromFile(engine.get(), "");
    EXPECT_TRUE(GetParam().errors(engine.get()).empty());
    EXPECT_EQ(GetParam().palette(engine.get()), createGrayscalePalette());
}

// A real GIMP palette from outside the project: its colours and the file attributes.
TEST_P(PaletteSourceTest, FilePalette)
{
    const QString path = vxtest::dataPath("palettes/gimp/Ega.gpl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<unsigned int> expected;
    // Header and comment lines do not start with three numbers and are skipped. Each entry packs
    // as r << 16 | g << 8 | b, so "170 85 0" becomes 0xAA5500.
    const QRegularExpression entry(QStringLiteral("^\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = entry.match(line);
        if (m.hasMatch())
            expected.push_back(
                m.captured(1).toUInt() << 16 | m.captured(2).toUInt() << 8 | m.captured(3).toUInt());
    }
    ASSERT_FALSE(expected.empty());

    GetParam().fromFile(engine.get(), path);
    EXPECT_TRUE(GetParam().errors(engine.get()).empty());
    const Palette<unsigned int> palette = GetParam().palette(engine.get());
    EXPECT_EQ(qtest::colorsOf(palette), expected);
    // The attribute holds the whole file name, not just the suffix.
    EXPECT_EQ(palette.getAttribute(ATTRIBUTE_FILE_EXT), "Ega.gpl");
}

TEST_P(PaletteSourceTest, UnreadableFilePaletteIsAnError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile broken(dir.filePath("broken.aco"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Three bytes, too few to be read as a palette.
    broken.write("\x00\x07\xFF", 3);
    broken.close();
    QFile headerOnly(dir.filePath("empty.gpl"));
    ASSERT_TRUE(headerOnly.open(QIODevice::WriteOnly));
    // A valid header with no colour lines, so the file loads but yields no colours.
    headerOnly.write("GIMP Palette\nName: Nothing\n#\n");
    headerOnly.close();

    struct Case {
        const char* name;
        QString file;
        int kind;
    };
    const Case cases[] = {
        { "Missing", dir.filePath("missing.gpl"), ERROR_FILE_FAILED },
        { "UnknownSuffix", vxtest::dataPath("palettes/gimp/Ega.gpl") + ".unknown", ERROR_FILE_FAILED },
        { "NoSuffix", dir.filePath("nosuffix"), ERROR_FILE_FAILED },
        { "Truncated", broken.fileName(), ERROR_FILE_FAILED },
        { "NoColours", headerOnly.fileName(), ERROR_EMPTY_PALETTE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh engine, so errors from earlier cases cannot add up.
        auto fresh = GetParam().make(&collection);
        GetParam().fromFile(fresh.get(), c.file);
        const PaletteSourceErrors errors = GetParam().errors(fresh.get());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].first, c.kind);
        // the import's own message, not the file name; an empty palette names its file
        if (c.kind == ERROR_FILE_FAILED)
            EXPECT_FALSE(errors[0].second.empty());
        else
            EXPECT_EQ(errors[0].second, c.file.toStdString());
        EXPECT_EQ(GetParam().palette(fresh.get()), createGrayscalePalette());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PaletteSourceTest,
    ::testing::Values(engineOf<ImageQuantisizer>("Quantisizer"), engineOf<ImageConverter>("Converter")),
    [](const ::testing::TestParamInfo<Engine>& info) { return std::string(info.param.name); });

} // namespace
