#pragma once

#include <string>

// Texts are byte strings; case mapping treats them as Latin-1.

/// ASCII capitals and the Latin-1 capitals Ä, Ö, Ü made lower case.
std::string toLowerCase(const std::string& text);
/// ASCII small letters and the Latin-1 ä, ö, ü made upper case.
std::string toUpperCase(const std::string& text);
/// The text without leading and trailing " \t\n\r\v".
std::string trim(const std::string& text);
/// The text with every from replaced by to.
std::string replaceChar(const std::string& text, char from, char to);
/// Number of occurrences of c.
std::size_t countChar(const std::string& text, char c);
/// True when a from posA and b from posB agree up to the end of either text.
bool matchesAt(const std::string& a, std::size_t posA, const std::string& b, std::size_t posB);
/// First position from pos that is not an ASCII letter, or npos.
std::size_t findFirstNonLetter(const std::string& text, std::size_t pos);
/// First position from pos that is not an ASCII letter or digit, or npos.
std::size_t findFirstNonAlphanumeric(const std::string& text, std::size_t pos);
/// First position from pos that is not in " \t\n\r\v", or npos.
std::size_t findFirstNonBlank(const std::string& text, std::size_t pos);
/// First position from pos that is in " \t\n\r\v", or npos.
std::size_t findFirstBlank(const std::string& text, std::size_t pos);
/// The text after the first occurrence of separator, "" when it does not occur.
std::string textAfter(const std::string& text, const std::string& separator);
/// The text before the first occurrence of separator, "" when it does not occur.
std::string textBefore(const std::string& text, const std::string& separator);
/// The text from the first single or double quote to the last occurrence of
/// that quote, quotes excluded; "" without a closing quote.
std::string textInQuotes(const std::string& text);
/// A new NUL-terminated copy; the caller owns it and frees it with delete[].
char* toCString(const std::string& text);
/// Glob match: '*' any run, '?' one character, '[...]' a set ('^' negates,
/// a-z ranges), '\\' makes the next pattern character literal.
bool wildcardMatch(const std::string& pattern, const std::string& text);
