#pragma once

#include <string>
#include <vector>

/// Splits a text once into tokens and hands them out in order or by index.
class TextTokenizer
{
public:
    /// Splits at a one-character delimiter or at every occurrence of a longer
    /// delimiter text; consecutive delimiters give empty tokens.
    TextTokenizer(const std::string& text, const std::string& delimiter);
    /// Mode 0 splits into lines at every '\n' and '\r', mode 1 into words at
    /// bytes 0..32; any other mode is the code of a delimiter character.
    TextTokenizer(const std::string& text, int mode);

    /// Whether next() has a token left.
    bool hasNext() const;
    /// The next token; throws OutOfRangeException past the last one.
    std::string next();
    /// Number of tokens.
    int size() const;
    /// Token i; throws OutOfRangeException when i is not a token index.
    std::string get(int i) const;
    /// All tokens in order.
    std::vector<std::string> getAll() const;

private:
    void splitAtChars(const std::string& chars);
    void splitAtText(const std::string& delimiter);
    void splitWords();

    std::string m_text; ///< the text the tokens are cut from
    int m_next = 0; ///< index of the token next() returns
    std::vector<std::size_t> m_starts; ///< byte offset of each token in m_text
    std::vector<std::size_t> m_lengths; ///< byte length of each token
};
