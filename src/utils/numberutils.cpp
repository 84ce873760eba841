#include "utils/numberutils.h"

#include "utils/emptydata.h"
#include "utils/numberformatexception.h"
#include "utils/outofrangeerror.h"
#include "utils/stringutils.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string_view>

int parseInt(const char* text, int maxLength)
{
    if (text == nullptr || maxLength <= 0 || text[0] == '\0')
        throw EmptyData();
    int pos = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++pos;
    }
    // Accumulate towards the negative side, whose range is one larger, and
    // check before every step so that no value ever overflows.
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    for (; pos < maxLength && text[pos] != '\0'; ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            throw NumberFormatException();
        value = value * 10 + (c - '0');
        if (value > limit)
            throw NumberFormatException();
    }
    return static_cast<int>(negative ? -value : value);
}

long stringToInt(const std::string& text)
{
    if (text.empty())
        throw std::runtime_error("inconvertible");
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 0);
    if (end == begin || *end != '\0' || end != begin + text.size())
        throw std::runtime_error("inconvertible");
    // long is 64-bit here but the values are stored in ints, so the int range
    // is the limit, as it was where long and int have the same size.
    if ((errno == ERANGE && value == LONG_MAX) || value > INT_MAX)
        throw std::runtime_error("overflow");
    if ((errno == ERANGE && value == LONG_MIN) || value < INT_MIN)
        throw std::runtime_error("underflow");
    return value;
}

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The blanks QString::trimmed takes off in ASCII.
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isInfinity(std::string_view word)
{
    const std::string lower = toLowerCase(std::string(word));
    return lower == "inf" || lower == "infinity";
}

} // namespace

bool parseDecimal(const std::string& text, double* value)
{
    std::size_t pos = 0;
    std::size_t end = text.size();
    while (pos < end && isBlank(text[pos]))
        ++pos;
    while (end > pos && isBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (isInfinity(std::string_view(text).substr(pos, end - pos))) {
        *value
            = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    const std::size_t intBegin = pos;
    while (pos < end && isDigit(text[pos]))
        ++pos;
    const std::string intDigits = text.substr(intBegin, pos - intBegin);
    std::string fracDigits;
    if (pos < end && text[pos] == '.') {
        const std::size_t fracBegin = ++pos;
        while (pos < end && isDigit(text[pos]))
            ++pos;
        fracDigits = text.substr(fracBegin, pos - fracBegin);
    }
    // A sign, a point or an exponent alone is no number.
    if (intDigits.empty() && fracDigits.empty())
        return false;
    long long exponent = 0;
    if (pos < end && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < end && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        if (pos == end || !isDigit(text[pos]))
            return false;
        // Held well inside long long: beyond a few hundred every exponent
        // gives infinity or zero, and no text has digits enough to pull it back.
        constexpr long long EXPONENT_LIMIT = LLONG_MAX / 100;
        for (; pos < end && isDigit(text[pos]); ++pos)
            exponent = std::min(exponent * 10 + (text[pos] - '0'), EXPONENT_LIMIT);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (pos != end)
        return false;
    const double magnitude = decimalDigitsToDouble(intDigits, fracDigits, exponent);
    *value = negative ? -magnitude : magnitude;
    return true;
}

double decimalDigitsToDouble(const std::string& intDigits, const std::string& fracDigits, long long exponent)
{
    const std::size_t intLead = intDigits.find_first_not_of('0');
    const std::size_t fracLead = fracDigits.find_first_not_of('0');
    if (intLead == std::string::npos && fracLead == std::string::npos)
        return 0.0;
    // The decimal order of the leading digit tells a value far beyond the
    // double range from one far below it before any digit is converted.
    // Bounding the exponent keeps the sum from overflowing; no digit string
    // is long enough to bring such an exponent back into range.
    constexpr long long EXPONENT_BOUND = LLONG_MAX / 4;
    const long long leadOrder = intLead != std::string::npos
        ? static_cast<long long>(intDigits.size() - intLead) - 1
        : -static_cast<long long>(fracLead) - 1;
    const long long order = leadOrder + std::clamp(exponent, -EXPONENT_BOUND, EXPONENT_BOUND);
    constexpr long long ORDER_BEYOND_DOUBLE = 400;
    if (order > ORDER_BEYOND_DOUBLE)
        return std::numeric_limits<double>::infinity();
    if (order < -ORDER_BEYOND_DOUBLE)
        return 0.0;

    // The significant digits are handed to from_chars as 0.ddd times a power
    // of ten, so that the result is correctly rounded and independent of the C
    // locale (Qt sets the user's locale, whose decimal point may be ',').
    const std::string significant
        = intLead != std::string::npos ? intDigits.substr(intLead) + fracDigits : fracDigits.substr(fracLead);
    const std::string normalised = "0." + significant + 'e' + std::to_string(order + 1);
    double value = 0.0;
    const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return value;
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    throw OutOfRangeError();
}

unsigned char hexPairToByte(char high, char low)
{
    return static_cast<unsigned char>((hexDigitValue(high) * 16 + hexDigitValue(low)) & 0xFF);
}

unsigned char hexToByte(const char* text)
{
    if (text == nullptr)
        throw OutOfRangeError();
    if (text[0] != '\0' && text[1] == '\0')
        return static_cast<unsigned char>(hexDigitValue(text[0]));
    // An empty text fails here on its NUL, which is no digit.
    return hexPairToByte(text[0], text[0] == '\0' ? '\0' : text[1]);
}

char hexDigitChar(int value)
{
    if (value < 0 || value > 15)
        throw OutOfRangeError();
    return "0123456789abcdef"[value];
}
