#include "utils/stringutils.h"

#include <algorithm>
#include <cstring>

namespace
{

const char* const blanks = " \t\n\r\v";

bool isLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c != '\0' && std::strchr(blanks, c) != nullptr;
}

// Position of the first byte from pos for which test is true, or npos.
template <typename Test> std::size_t findFrom(const std::string& text, std::size_t pos, Test test)
{
    for (std::size_t i = pos; i < text.size(); ++i) {
        if (test(static_cast<unsigned char>(text[i])))
            return i;
    }
    return std::string::npos;
}

// Matches one text character against the set that starts after '[' at
// pattern[pos]; sets end to just past the closing ']'. Returns false when the
// set is not closed, so a broken pattern never matches.
bool matchSet(const std::string& pattern, std::size_t pos, unsigned char c, std::size_t& end)
{
    bool negate = false;
    if (pos < pattern.size() && pattern[pos] == '^') {
        negate = true;
        ++pos;
    }
    bool found = false;
    while (pos < pattern.size() && pattern[pos] != ']') {
        const unsigned char from = static_cast<unsigned char>(pattern[pos]);
        if (pos + 2 < pattern.size() && pattern[pos + 1] == '-' && pattern[pos + 2] != ']') {
            const unsigned char to = static_cast<unsigned char>(pattern[pos + 2]);
            found = found || (c >= from && c <= to);
            pos += 3;
        } else {
            found = found || c == from;
            ++pos;
        }
    }
    if (pos >= pattern.size())
        return false;
    end = pos + 1;
    return found != negate;
}

// Matches one text character against the pattern element at pos (not '*');
// sets next to the position after the element.
bool matchOne(const std::string& pattern, std::size_t pos, char c, std::size_t& next)
{
    const char p = pattern[pos];
    if (p == '?') {
        next = pos + 1;
        return true;
    }
    if (p == '[')
        return matchSet(pattern, pos + 1, static_cast<unsigned char>(c), next);
    if (p == '\\' && pos + 1 < pattern.size()) {
        next = pos + 2;
        return pattern[pos + 1] == c;
    }
    next = pos + 1;
    return p == c;
}

} // namespace

std::string toLowerCase(const std::string& text)
{
    std::string out = text;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || c == 0xC4 || c == 0xD6 || c == 0xDC)
            ch = static_cast<char>(c + 0x20);
    }
    return out;
}

std::string toUpperCase(const std::string& text)
{
    std::string out = text;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || c == 0xE4 || c == 0xF6 || c == 0xFC)
            ch = static_cast<char>(c - 0x20);
    }
    return out;
}

std::string trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string replaceChar(const std::string& text, char from, char to)
{
    std::string out = text;
    std::replace(out.begin(), out.end(), from, to);
    return out;
}

std::size_t countChar(const std::string& text, char c)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

bool matchesAt(const std::string& a, std::size_t posA, const std::string& b, std::size_t posB)
{
    // A position past the end is treated as the end: nothing left to differ.
    while (posA < a.size() && posB < b.size()) {
        if (a[posA++] != b[posB++])
            return false;
    }
    return true;
}

std::size_t findFirstNonLetter(const std::string& text, std::size_t pos)
{
    return findFrom(text, pos, [](unsigned char c) { return !isLetter(c); });
}

std::size_t findFirstNonAlphanumeric(const std::string& text, std::size_t pos)
{
    return findFrom(text, pos, [](unsigned char c) { return !isLetter(c) && !isDigit(c); });
}

std::size_t findFirstNonBlank(const std::string& text, std::size_t pos)
{
    return findFrom(text, pos, [](unsigned char c) { return !isBlank(static_cast<char>(c)); });
}

std::size_t findFirstBlank(const std::string& text, std::size_t pos)
{
    return findFrom(text, pos, [](unsigned char c) { return isBlank(static_cast<char>(c)); });
}

std::string textAfter(const std::string& text, const std::string& separator)
{
    const std::size_t at = text.find(separator);
    return at == std::string::npos ? std::string() : text.substr(at + separator.size());
}

std::string textBefore(const std::string& text, const std::string& separator)
{
    const std::size_t at = text.find(separator);
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

std::string textInQuotes(const std::string& text)
{
    const std::size_t open = text.find_first_of("'\"");
    if (open == std::string::npos)
        return std::string();
    const std::size_t close = text.rfind(text[open]);
    if (close == open)
        return std::string();
    return text.substr(open + 1, close - open - 1);
}

char* toCString(const std::string& text)
{
    char* copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool wildcardMatch(const std::string& pattern, const std::string& text)
{
    // Iterative matching with one backtrack point at the last '*': every
    // other element consumes exactly one character, so retrying the last star
    // with one more character is enough and the cost stays polynomial.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        std::size_t next = 0;
        if (p < pattern.size() && pattern[p] == '*') {
            starP = ++p;
            starT = t;
        } else if (p < pattern.size() && matchOne(pattern, p, text[t], next)) {
            p = next;
            ++t;
        } else if (starP != std::string::npos) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
