#include "utils/numberutils.h"

#include "utils/emptydata.h"
#include "utils/numberformatexception.h"
#include "utils/outofrangeerror.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <stdexcept>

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

double stringToDouble(const std::string& text)
{
    if (text.empty())
        throw std::runtime_error("inconvertible");
    std::size_t pos = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++pos;
    }
    std::string intDigits;
    while (
        pos < text.size() && text[pos] != '.' && text[pos] != ',' && text[pos] != 'e' && text[pos] != 'E') {
        if (text[pos] < '0' || text[pos] > '9')
            throw std::runtime_error("inconvertible");
        intDigits += text[pos++];
    }
    std::string fracDigits;
    if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        while (pos < text.size() && text[pos] != 'e' && text[pos] != 'E') {
            if (text[pos] < '0' || text[pos] > '9')
                throw std::runtime_error("inconvertible");
            fracDigits += text[pos++];
        }
    }
    // A sign or separator alone is no number.
    if (intDigits.empty() && fracDigits.empty())
        throw std::runtime_error("inconvertible");
    long exponent = 0;
    if (pos < text.size())
        exponent = stringToInt(text.substr(pos + 1));

    // The digits are handed to from_chars in a normalised form so that the
    // result is correctly rounded and independent of the C locale (Qt sets the
    // user's locale, whose decimal point may be ',').
    const std::string normalised = (intDigits.empty() ? "0" : intDigits) + '.'
        + (fracDigits.empty() ? "0" : fracDigits) + 'e' + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Only a non-zero mantissa can be out of range. The decimal order of
        // its leading digit tells a value too large (an error) from one too
        // small (zero).
        const std::size_t intLead = intDigits.find_first_not_of('0');
        const long order = intLead != std::string::npos
            ? static_cast<long>(intDigits.size() - intLead) - 1 + exponent
            : -static_cast<long>(fracDigits.find_first_not_of('0')) - 1 + exponent;
        if (order > 0)
            throw std::runtime_error("overflow");
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != normalised.data() + normalised.size()) {
        throw std::runtime_error("inconvertible");
    }
    return negative ? -value : value;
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
