/*
 * Cuts the text once, at construction, into tokens. Each token is kept as a start offset and a
 * length into a private copy of the text, in two parallel vectors that every splitter appends to
 * in pairs. Tokens are then read in sequence through hasNext and next, which share the cursor
 * m_next, or by index through get and getAll. A constructor picks one of three splitters: single
 * characters, a delimiter text, or runs of bytes 0..32.
 */
#include "utils/texttokenizer.h"

#include "utils/outofrangeexception.h"

TextTokenizer::TextTokenizer(const std::string& text, const std::string& delimiter)
    : m_text(text)
{
    if (delimiter.size() == 1)
        splitAtChars(delimiter);
    else
        splitAtText(delimiter);
}

TextTokenizer::TextTokenizer(const std::string& text, int mode)
    : m_text(text)
{
    // Each of '\n' and '\r' ends a token on its own, so "a\r\nb" gives "a", an empty token and
    // "b".
    if (mode == 0)
        splitAtChars("\n\r");
    else if (mode == 1)
        splitWords();
    else
        splitAtChars(std::string(1, static_cast<char>(mode)));
}

void TextTokenizer::splitAtChars(const std::string& chars)
{
    // An empty text gives no tokens, but a text of only delimiters gives empty ones: "," split at
    // ',' gives two.
    if (m_text.empty())
        return;
    std::size_t start = 0;
    for (std::size_t at = m_text.find_first_of(chars); at != std::string::npos;
         at = m_text.find_first_of(chars, start)) {
        m_starts.push_back(start);
        m_lengths.push_back(at - start);
        start = at + 1;
    }
    // The piece after the last delimiter is always added, so "a," gives "a" and "".
    m_starts.push_back(start);
    m_lengths.push_back(m_text.size() - start);
}

void TextTokenizer::splitAtText(const std::string& delimiter)
{
    if (m_text.empty())
        return;
    std::size_t start = 0;
    // An empty delimiter occurs everywhere; it leaves the text whole instead
    // of splitting forever.
    if (!delimiter.empty()) {
        for (std::size_t at = m_text.find(delimiter); at != std::string::npos;
             at = m_text.find(delimiter, start)) {
            m_starts.push_back(start);
            m_lengths.push_back(at - start);
            // The search resumes past the whole delimiter, so matches never overlap: "aaa" split
            // at "aa" gives "" and "a".
            start = at + delimiter.size();
        }
    }
    m_starts.push_back(start);
    m_lengths.push_back(m_text.size() - start);
}

void TextTokenizer::splitWords()
{
    std::size_t i = 0;
    while (i < m_text.size()) {
        // Bytes at or below 32 count as separators, and runs of them collapse into one. Bytes from
        // 128 up count as word bytes, because of the unsigned cast.
        while (i < m_text.size() && static_cast<unsigned char>(m_text[i]) <= 32)
            ++i;
        const std::size_t start = i;
        while (i < m_text.size() && static_cast<unsigned char>(m_text[i]) > 32)
            ++i;
        // Here i equals start only when trailing separators ran to the end of the text.
        if (i > start) {
            m_starts.push_back(start);
            m_lengths.push_back(i - start);
        }
    }
}

bool TextTokenizer::hasNext() const
{
    return m_next < size();
}

std::string TextTokenizer::next()
{
    // If get throws, the increment is skipped, so a failed next leaves the cursor in place.
    std::string token = get(m_next);
    ++m_next;
    return token;
}

int TextTokenizer::size() const
{
    return static_cast<int>(m_starts.size());
}

std::string TextTokenizer::get(int i) const
{
    if (i < 0 || i >= size())
        throw OutOfRangeException();
    const std::size_t index = static_cast<std::size_t>(i);
    return m_text.substr(m_starts[index], m_lengths[index]);
}

std::vector<std::string> TextTokenizer::getAll() const
{
    std::vector<std::string> tokens;
    for (int i = 0; i < size(); ++i)
        tokens.push_back(get(i));
    return tokens;
}
