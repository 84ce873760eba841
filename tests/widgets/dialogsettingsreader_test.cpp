// How settings texts reach a dialog's values: clamped like a control, refused when they
// cannot be applied at all.
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{

using Pairs = std::vector<std::pair<QString, QString>>;

// Each field starts at a known value, so a row can tell that a key was not read at all.
struct Values {
    int clampedInt = 5;
    double clampedDouble = 0.5;
    int index = 1;
    int shared = 2;
    int integer = 0;
    QString text = QStringLiteral("start");
};

// Chains one read per reader method, each returning the reader: size clamped to 1..10, zoom to
// 0..2, mode as an index into 3 entries, palette into 4 entries falling back to 0, sel_only as a
// plain integer and name as text. ok() then reports whether any of the reads refused its value.
bool readAll(const Pairs& pairs, Values* values)
{
    DialogSettingsReader reader(pairs);
    reader.clamped(QStringLiteral("size"), 1, 10, &values->clampedInt)
        .clamped(QStringLiteral("zoom"), 0.0, 2.0, &values->clampedDouble)
        .index(QStringLiteral("mode"), 3, &values->index)
        .indexOrFirst(QStringLiteral("palette"), 4, &values->shared)
        .integer(QStringLiteral("sel_only"), &values->integer)
        .text(QStringLiteral("name"), &values->text);
    return reader.ok();
}

TEST(DialogSettingsReaderTest, Values)
{
    struct Row {
        const char* name;
        Pairs pairs;
        bool ok;
        int clampedInt;
        double clampedDouble;
        int index;
        int shared;
        int integer;
        QString text;
    };
    // Values outside a range are clamped, not refused: "300" gives 10 and "9e9" gives 2.0. When a
    // key appears twice the later value wins. Blanks around a number are accepted. Integers past
    // any int saturate: "4294967297" for sel_only gives INT_MAX. Doubles saturate or underflow and
    // then clamp, so "1e400" and "inf" give 2.0, "1e-400" gives 0.0 and "-.5e1", which is -5,
    // gives 0.0.
    const Row rows[] = {
        { "NothingKnown", { { "other", "x" } }, true, 5, 0.5, 1, 2, 0, "start" },
        { "InRange",
            { { "size", "7" }, { "zoom", "1.25" }, { "mode", "2" }, { "palette", "3" }, { "sel_only", "-3" },
                { "name", "a:b" } },
            true, 7, 1.25, 2, 3, -3, "a:b" },
        { "ClampedAbove", { { "size", "300" }, { "zoom", "9e9" } }, true, 10, 2.0, 1, 2, 0, "start" },
        { "ClampedBelow", { { "size", "-99999999999" }, { "zoom", "-1" } }, true, 1, 0.0, 1, 2, 0, "start" },
        { "LastWins", { { "size", "2" }, { "size", "3" } }, true, 3, 0.5, 1, 2, 0, "start" },
        { "SurroundingBlanks", { { "size", " 4 " }, { "zoom", " 1.5" } }, true, 4, 1.5, 1, 2, 0, "start" },
        // A list index another dialog wrote for its longer list means the first entry here.
        { "SharedIndexPastList", { { "palette", "4" } }, true, 5, 0.5, 1, 0, 0, "start" },
        { "SharedIndexBelowList", { { "palette", "-1" } }, true, 5, 0.5, 1, 0, 0, "start" },
        { "SharedIndexBeyondAnyInt", { { "palette", "99999999999" } }, true, 5, 0.5, 1, 0, 0, "start" },
        { "SharedIndexBeyondAnyInteger", { { "palette", "-99999999999999999999" } }, true, 5, 0.5, 1, 0, 0,
            "start" },
        // Any integer is a number of an integer key, however many digits it has.
        { "IntBeyondAnyInteger", { { "size", "99999999999999999999" }, { "sel_only", "4294967297" } }, true,
            10, 0.5, 1, 2, INT_MAX, "start" },
        { "IntBelowAnyInteger",
            { { "size", "-" + QString(400, QLatin1Char('9')) }, { "sel_only", "-99999999999999999999" } },
            true, 1, 0.5, 1, 2, INT_MIN, "start" },
        { "IntSigns", { { "size", "+4" }, { "sel_only", "-0" } }, true, 4, 0.5, 1, 2, 0, "start" },
        { "IntLeadingZeros", { { "size", "0000000000000000000000000000006" } }, true, 6, 0.5, 1, 2, 0,
            "start" },
        // Any decimal is a number of a decimal key, whatever its digits or exponent.
        { "DoubleBeyondAnyDouble", { { "zoom", "1e400" } }, true, 5, 2.0, 1, 2, 0, "start" },
        { "DoubleExponentBeyondAnyInteger", { { "zoom", "-1e99999999999999999999" } }, true, 5, 0.0, 1, 2, 0,
            "start" },
        { "DoubleBelowTheSmallest", { { "zoom", "1e-400" } }, true, 5, 0.0, 1, 2, 0, "start" },
        { "DoubleManyDigits", { { "zoom", "1." + QString(1000, QLatin1Char('2')) } }, true, 5,
            1.2222222222222222, 1, 2, 0, "start" },
        { "DoubleInfinite", { { "zoom", "inf" } }, true, 5, 2.0, 1, 2, 0, "start" },
        { "DoubleMinusInfinity", { { "zoom", "-Infinity" } }, true, 5, 0.0, 1, 2, 0, "start" },
        { "DoubleWithoutIntegerDigits", { { "zoom", "-.5e1" } }, true, 5, 0.0, 1, 2, 0, "start" },
        { "DoubleWithoutFractionDigits", { { "zoom", "+1.E0" } }, true, 5, 1.0, 1, 2, 0, "start" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Values values;
        // ASSERT ends the whole test on a wrong result, so the rows after it go unchecked until
        // that row passes.
        ASSERT_EQ(readAll(row.pairs, &values), row.ok);
        EXPECT_EQ(values.clampedInt, row.clampedInt);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, which DoubleManyDigits needs for
        // its 1000-digit fraction.
        EXPECT_DOUBLE_EQ(values.clampedDouble, row.clampedDouble);
        EXPECT_EQ(values.index, row.index);
        EXPECT_EQ(values.shared, row.shared);
        EXPECT_EQ(values.integer, row.integer);
        EXPECT_EQ(values.text, row.text);
    }
}

TEST(DialogSettingsReaderTest, Refusals)
{
    // Each row must make ok() false. Integers take only an optional sign and ASCII decimal digits,
    // so fractions, hex, exponents, inner blanks and Arabic-Indic digits are refused. NaN is
    // refused in any spelling, though infinities clamp. mode, read with index(), refuses any value
    // outside 0..2, where palette would fall back to 0. EarlierValueBad shows that a bad value is
    // not undone by a later good one for the same key.
    const std::pair<const char*, Pairs> rows[] = {
        { "IntNotANumber", { { "size", "abc" } } },
        { "IntEmpty", { { "size", "" } } },
        { "IntFraction", { { "size", "1.5" } } },
        { "IntHex", { { "size", "0x10" } } },
        { "IntExponent", { { "size", "1e3" } } },
        { "IntSignAlone", { { "size", "-" } } },
        { "IntTwoSigns", { { "size", "--1" } } },
        { "IntInfinite", { { "size", "inf" } } },
        { "IntInnerBlank", { { "size", "1 2" } } },
        { "IntNonAsciiDigits", { { "size", QStringLiteral("\u0661\u0662") } } },
        { "DoubleNotANumber", { { "zoom", "wide" } } },
        { "DoubleNaN", { { "zoom", "nan" } } },
        { "DoubleNaNSigned", { { "zoom", "-NaN" } } },
        { "DoublePointAlone", { { "zoom", "." } } },
        { "DoubleExponentAlone", { { "zoom", "e5" } } },
        { "DoubleExponentWithoutDigits", { { "zoom", "1e" } } },
        { "DoubleExponentFraction", { { "zoom", "1e2.5" } } },
        { "DoubleComma", { { "zoom", "1,5" } } },
        { "DoubleHex", { { "zoom", "0x1p3" } } },
        { "DoubleInfiniteMisspelt", { { "zoom", "infinit" } } },
        { "IndexBelowList", { { "mode", "-1" } } },
        { "IndexPastList", { { "mode", "3" } } },
        { "IndexBeyondAnyInteger", { { "mode", "99999999999999999999" } } },
        { "SharedIndexNotANumber", { { "palette", "first" } } },
        { "IntegerFraction", { { "sel_only", "1.0" } } },
        { "EarlierValueBad", { { "size", "x" }, { "size", "3" } } },
    };
    for (const auto& [name, pairs] : rows) {
        SCOPED_TRACE(name);
        Values values;
        // Only the refusal is checked here; the values left behind are not compared.
        EXPECT_FALSE(readAll(pairs, &values));
    }
}

TEST(DialogSettingsReaderTest, Colors)
{
    struct Row {
        const char* name;
        QString text;
        bool ok;
        QColor color; ///< after reading into red
    };
    // Accepted forms are "#" with six hex digits in either case, or a colour name. The Qt::red in
    // refused rows is never compared.
    const Row rows[] = {
        { "HashAndSixDigits", "#acf9ff", true, QColor(0xac, 0xf9, 0xff) },
        { "UpperCase", "#ACF9FF", true, QColor(0xac, 0xf9, 0xff) },
        { "Named", "green", true, QColor(0, 0x80, 0) },
        { "FiveDigits", "#acf9f", false, Qt::red },
        { "NoHash", "acf9ff", false, Qt::red },
        { "NotAColour", "bluish", false, Qt::red },
        { "Empty", "", false, Qt::red },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Pairs pairs { { "color", row.text } };
        // Starts red, so a read that changes nothing is visible; after a refusal the colour is not
        // checked.
        QColor color(Qt::red);
        DialogSettingsReader reader(pairs);
        reader.color(QStringLiteral("color"), &color);
        EXPECT_EQ(reader.ok(), row.ok);
        if (row.ok) {
            EXPECT_EQ(color, row.color);
        }
    }
}

} // namespace
