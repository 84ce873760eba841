/*
 * Expands each "%c" escape in one left-to-right pass and copies every other character through
 * unchanged.
 */
#include "formats/placeholders.h"

std::string replacePlaceholders(const std::string& text, const std::map<char, std::string>& map)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            result += text[i];
            continue;
        }
        if (++i == text.size())
            break; // a '%' at the end is dropped
        const char c = text[i];
        if (c == '%')
            result += '%';
        // For example, "a%qb" with no 'q' key gives "ab", because the escape just vanishes.
        const auto it = map.find(c);
        if (it != map.end())
            result += it->second;
    }
    return result;
}
