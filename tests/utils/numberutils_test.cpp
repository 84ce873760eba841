#include "utils/numberutils.h"

#include "utils/emptydata.h"
#include "utils/numberformatexception.h"
#include "utils/outofrangeerror.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{

enum class Outcome { Value, Empty, Format };

struct ParseIntCase {
    const char* name;
    const char* text;
    int maxLength;
    Outcome outcome;
    int value;
};

TEST(NumberUtilsTest, ParseInt)
{
    const ParseIntCase cases[] = {
        { "positive", "42", INT_MAX, Outcome::Value, 42 },
        { "negative", "-12", INT_MAX, Outcome::Value, -12 },
        { "plus sign", "+7", INT_MAX, Outcome::Value, 7 },
        { "lone plus is zero", "+", INT_MAX, Outcome::Value, 0 },
        { "lone minus is zero", "-", INT_MAX, Outcome::Value, 0 },
        { "leading zeros", "007", INT_MAX, Outcome::Value, 7 },
        { "maxLength cuts", "12345", 3, Outcome::Value, 123 },
        { "maxLength stops before a bad character", "12x", 2, Outcome::Value, 12 },
        { "letter after digits", "12a", INT_MAX, Outcome::Format, 0 },
        { "blank", " 1", INT_MAX, Outcome::Format, 0 },
        { "empty", "", INT_MAX, Outcome::Empty, 0 },
        { "null", nullptr, INT_MAX, Outcome::Empty, 0 },
        { "maxLength 0", "12", 0, Outcome::Empty, 0 },
        { "negative maxLength", "12", -1, Outcome::Empty, 0 },
        { "largest int", "2147483647", INT_MAX, Outcome::Value, INT_MAX },
        { "smallest int", "-2147483648", INT_MAX, Outcome::Value, INT_MIN },
        { "one above int", "2147483648", INT_MAX, Outcome::Format, 0 },
        { "one below int", "-2147483649", INT_MAX, Outcome::Format, 0 },
        { "far above int", "99999999999999999999999", INT_MAX, Outcome::Format, 0 },
    };
    for (const ParseIntCase& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.outcome) {
        case Outcome::Value:
            EXPECT_EQ(parseInt(c.text, c.maxLength), c.value);
            break;
        case Outcome::Empty:
            EXPECT_THROW(parseInt(c.text, c.maxLength), EmptyData);
            break;
        case Outcome::Format:
            EXPECT_THROW(parseInt(c.text, c.maxLength), NumberFormatException);
            break;
        }
    }
}

TEST(NumberUtilsTest, ParseIntReadsNoFurtherThanMaxLength)
{
    // Not NUL-terminated: only maxLength bytes may be read.
    const char digits[3] = { '4', '5', '6' };
    EXPECT_EQ(parseInt(digits, 3), 456);
}

struct ConvertCase {
    const char* name;
    std::string text;
    const char* error; // nullptr: value expected
    double value;
};

TEST(NumberUtilsTest, StringToInt)
{
    const ConvertCase cases[] = {
        { "decimal", "12", nullptr, 12 },
        { "negative", "-5", nullptr, -5 },
        { "hexadecimal", "0x1F", nullptr, 31 },
        { "octal", "010", nullptr, 8 },
        { "zero", "0", nullptr, 0 },
        { "leading blank accepted by strtol", " 3", nullptr, 3 },
        { "trailing blank", "12 ", "inconvertible", 0 },
        { "empty", "", "inconvertible", 0 },
        { "letters", "abc", "inconvertible", 0 },
        { "bare 0x", "0x", "inconvertible", 0 },
        { "embedded NUL",
            std::string("1\0"
                        "2",
                3),
            "inconvertible", 0 },
        { "largest int", "2147483647", nullptr, 2147483647.0 },
        { "smallest int", "-2147483648", nullptr, -2147483648.0 },
        { "above int", "2147483648", "overflow", 0 },
        { "below int", "-2147483649", "underflow", 0 },
        { "above long", "99999999999999999999999", "overflow", 0 },
        { "below long", "-99999999999999999999999", "underflow", 0 },
        { "hex above int", "0x80000000", "overflow", 0 },
    };
    for (const ConvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.error == nullptr) {
            EXPECT_EQ(stringToInt(c.text), static_cast<long>(c.value));
            continue;
        }
        try {
            stringToInt(c.text);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(NumberUtilsTest, ParseDecimal)
{
    constexpr double INF = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::string text;
        bool number;
        double value;
    };
    const Case cases[] = {
        { "point", "1.5", true, 1.5 },
        { "integer", "42", true, 42 },
        { "exponent", "-2e3", true, -2000 },
        { "capital exponent", "2.5E2", true, 250 },
        { "negative exponent", "15e-1", true, 1.5 },
        { "plus exponent", "15e+1", true, 150 },
        // The exponent is decimal whatever its leading zeros.
        { "exponent with leading zero", "1e010", true, 1e10 },
        { "exponent of zeros", "7e000", true, 7 },
        { "plus sign", "+0.25", true, 0.25 },
        { "no fraction digits", "3.", true, 3 },
        { "no integer digits", ".5", true, 0.5 },
        { "leading zeros", "007.5", true, 7.5 },
        // Correctly rounded, as a settings value written as 0.1 is read back.
        { "one tenth exactly", "0.1", true, 0.1 },
        { "many fraction digits", "3.14159265358979", true, 3.14159265358979 },
        { "tiny underflows to zero", "1e-400", true, 0 },
        { "zero with huge exponent", "0e400", true, 0 },
        { "huge", "1e400", true, INF },
        { "exponent beyond long long", "-1e99999999999999999999", true, -INF },
        { "negative exponent beyond long long", "1e-99999999999999999999", true, 0 },
        { "infinity", "inf", true, INF },
        { "infinity spelt out", "-Infinity", true, -INF },
        { "blanks around", " \t1.25\n", true, 1.25 },
        { "comma", "1,5", false, 0 },
        { "trailing letter", "1.5x", false, 0 },
        { "letter in integer", "1x", false, 0 },
        { "two separators", "1.2.3", false, 0 },
        { "empty", "", false, 0 },
        { "blank", "  ", false, 0 },
        { "lone sign", "-", false, 0 },
        { "two signs", "--1", false, 0 },
        { "lone point", ".", false, 0 },
        { "exponent alone", "e5", false, 0 },
        { "exponent without digits", "1e", false, 0 },
        { "exponent with lone sign", "1e-", false, 0 },
        { "fractional exponent", "1e2.5", false, 0 },
        { "inner blank", "1 2", false, 0 },
        { "hexadecimal", "0x1p3", false, 0 },
        { "nan", "nan", false, 0 },
        { "infinity misspelt", "infinit", false, 0 },
        { "infinity with exponent", "inf5", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double value = -123.0;
        ASSERT_EQ(parseDecimal(c.text, &value), c.number);
        EXPECT_EQ(value, c.number ? c.value : -123.0);
    }
}

TEST(NumberUtilsTest, ParseDecimalKeepsTheSignOfZero)
{
    double value = 1.0;
    ASSERT_TRUE(parseDecimal("-0.0", &value));
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(std::signbit(value));
}

TEST(NumberUtilsTest, DecimalDigitsToDouble)
{
    struct Case {
        const char* name;
        std::string intDigits;
        std::string fracDigits;
        long long exponent;
        double value;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        { "fraction only", "", "5", 0, 0.5 },
        { "leading zeros", "000123", "", 0, 123 },
        { "zeros with any exponent", "00", "000", LLONG_MAX, 0 },
        { "largest double", "17976931348623157", "", 292, DBL_MAX },
        { "rounds beyond the largest double", "17976931348623159", "", 292, infinity },
        { "far beyond", "1", "", 400, infinity },
        { "smallest subnormal", "5", "", -324, std::numeric_limits<double>::denorm_min() },
        { "below the smallest subnormal", "", "0000001", -318, 0 },
        { "exponent at its largest", "1", "", LLONG_MAX, infinity },
        { "exponent at its smallest", "1", "", LLONG_MIN, 0 },
        // The digits bring the exponent back into range.
        { "long fraction against the exponent", "", std::string(500, '0') + "25", 502, 25 },
        { "long integer against the exponent", "25" + std::string(500, '0'), "", -500, 25 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decimalDigitsToDouble(c.intDigits, c.fracDigits, c.exponent), c.value);
    }
}

TEST(NumberUtilsTest, HexDigitValue)
{
    struct Case {
        char c;
        int value;
    };
    const Case cases[] = { { '0', 0 }, { '9', 9 }, { 'a', 10 }, { 'f', 15 }, { 'A', 10 }, { 'F', 15 },
        { 'g', 16 }, { 'z', 35 }, { 'Z', 35 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        EXPECT_EQ(hexDigitValue(c.c), c.value);
    }
    for (const char bad : { '#', ' ', '\0', '/', ':', '@', '[', '`', '{', '\xE4' }) {
        SCOPED_TRACE(static_cast<int>(bad));
        EXPECT_THROW(hexDigitValue(bad), OutOfRangeError);
    }
}

TEST(NumberUtilsTest, HexBytes)
{
    EXPECT_EQ(hexPairToByte('f', 'F'), 255);
    EXPECT_EQ(hexPairToByte('0', '0'), 0);
    EXPECT_EQ(hexPairToByte('1', 'a'), 26);
    // Letters past f are accepted and the sum is reduced to 8 bits.
    EXPECT_EQ(hexPairToByte('z', 'z'), (35 * 16 + 35) & 0xFF);
    EXPECT_THROW(hexPairToByte('#', '0'), OutOfRangeError);
    EXPECT_THROW(hexPairToByte('0', '#'), OutOfRangeError);

    EXPECT_EQ(hexToByte("7f"), 127);
    EXPECT_EQ(hexToByte("c"), 12);
    EXPECT_EQ(hexToByte("g"), 16);
    EXPECT_THROW(hexToByte(""), OutOfRangeError);
    EXPECT_THROW(hexToByte(nullptr), OutOfRangeError);
}

TEST(NumberUtilsTest, HexDigitChar)
{
    const char* const digits = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(hexDigitChar(i), digits[i]);
        EXPECT_EQ(hexDigitValue(hexDigitChar(i)), i);
    }
    EXPECT_THROW(hexDigitChar(16), OutOfRangeError);
    EXPECT_THROW(hexDigitChar(-1), OutOfRangeError);
}

} // namespace
