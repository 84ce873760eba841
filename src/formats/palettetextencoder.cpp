/*
 * Turns a palette into text through four templates: a header and a footer written once, an entry
 * per colour and a divider between entries. expandPaletteTemplate first resolves backslash escapes
 * and the palette-wide placeholders %f, %n and %c. The entry and divider results are then cut once
 * into a ColorTemplate whose pieces are replayed for each colour. encodePaletteText writes through
 * a QTextStream in chunks, and the static helpers expand one colour for single values and the
 * clipboard.
 */
#include "formats/palettetextencoder.h"

#include <QTextCodec>

#include <vector>

namespace
{

/// A template cut once into literal text and colour placeholders, so that each entry is one
/// pass of appends. Expanding placeholder by placeholder gives the same text: no replacement
/// contains a percent sign, so none can make a new placeholder.
class ColorTemplate
{
public:
    // Scans left to right: a '%' followed by a known letter ends the current literal and adds a
    // placeholder, and both characters are consumed. Any other '%' stays literal, including one
    // with an unknown letter or one at the very end. Example: "%r,%x%" gives RED, then LITERAL
    // ",%x%".
    explicit ColorTemplate(const QString& text)
    {
        QString literal;
        for (int i = 0; i < text.size(); ++i) {
            const int kind = i + 1 < text.size() && text[i] == QLatin1Char('%') ? kindOf(text[i + 1]) : NONE;
            if (kind == NONE) {
                literal += text[i];
                continue;
            }
            if (!literal.isEmpty())
                m_pieces.push_back({ LITERAL, literal });
            literal.clear();
            m_pieces.push_back({ kind, QString() });
            // Records whether any placeholder needs HSV, so append converts the colour only for
            // templates that show it.
            m_needsHsv = m_needsHsv || kind == HUE || kind == SATURATION || kind == VALUE;
            ++i;
        }
        if (!literal.isEmpty())
            m_pieces.push_back({ LITERAL, literal });
    }

    /// Appends the template expanded for the entry at index with color.
    void append(QString& out, int index, const RGBAColor<unsigned int>& color) const
    {
        // Channels are 16-bit and are shown as 8-bit by dividing by 256: 65535 gives 255, and
        // 0x1234 gives 0x12, that is 18.
        const unsigned int channels[3] = { color.r / 256, color.g / 256, color.b / 256 };
        // Without an HSV placeholder the default value stands in and is never read.
        const HSVAColor<double> hsv = m_needsHsv ? toHSVA(color) : HSVAColor<double>();
        for (const Piece& piece : m_pieces) {
            switch (piece.kind) {
            case LITERAL:
                out += piece.text;
                break;
            case INDEX:
                appendDecimal(out, index);
                break;
            case RED:
            case GREEN:
            case BLUE:
                appendDecimal(out, static_cast<int>(channels[piece.kind - RED]));
                break;
            case RED_HEX:
            case GREEN_HEX:
            case BLUE_HEX: {
                static const char digits[] = "0123456789abcdef";
                const unsigned int value = channels[piece.kind - RED_HEX];
                // Always two lower-case, zero-padded digits: 10 gives "0a" and 255 gives "ff".
                const char hex[2] = { digits[(value >> 4) & 15], digits[value & 15] };
                out += QLatin1String(hex, 2);
                break;
            }
            case HUE:
                // Up to 6 significant digits with trailing zeros dropped, so 0.5 is written "0.5"
                // and one third "0.333333".
                out += QString::number(hsv.h, 'g', 6);
                break;
            case SATURATION:
                out += QString::number(hsv.s, 'g', 6);
                break;
            case VALUE:
                out += QString::number(hsv.v, 'g', 6);
                break;
            }
        }
    }

private:
    enum Kind {
        NONE,
        LITERAL,
        INDEX,
        RED,
        GREEN,
        BLUE,
        RED_HEX,
        GREEN_HEX,
        BLUE_HEX,
        HUE,
        SATURATION,
        VALUE
    };
    struct Piece {
        int kind;
        QString text; ///< the literal text; empty for a placeholder
    };

    // Maps the letter after '%' to a kind; case separates decimal channels (r) from hex ones (R),
    // and any other letter gives NONE.
    static int kindOf(QChar letter)
    {
        switch (letter.unicode()) {
        case 'i':
            return INDEX;
        case 'r':
            return RED;
        case 'g':
            return GREEN;
        case 'b':
            return BLUE;
        case 'R':
            return RED_HEX;
        case 'G':
            return GREEN_HEX;
        case 'B':
            return BLUE_HEX;
        case 'h':
            return HUE;
        case 's':
            return SATURATION;
        case 'v':
            return VALUE;
        default:
            return NONE;
        }
    }

    // Fills the buffer from its end backwards, where 12 characters hold a sign and the ten digits
    // of any int. The magnitude is taken in unsigned arithmetic, so INT_MIN negates without
    // overflow. Example: -45 writes '5', then '4', then '-', giving "-45".
    static void appendDecimal(QString& out, int value)
    {
        char digits[12];
        int length = 0;
        unsigned int rest
            = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
        do {
            digits[sizeof digits - 1 - length++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (value < 0)
            digits[sizeof digits - 1 - length++] = '-';
        out += QLatin1String(digits + sizeof digits - length, length);
    }

    std::vector<Piece> m_pieces;
    bool m_needsHsv = false; ///< the template shows hue, saturation or value
};

} // namespace

PaletteTextEncoder::PaletteTextEncoder(const QString& codec, const QString& header, const QString& entry,
    const QString& divider, const QString& footer)
    : m_codec(codec)
    , m_header(header)
    , m_entry(entry)
    , m_divider(divider)
    , m_footer(footer)
{
}

void PaletteTextEncoder::encodePaletteText(const Palette<unsigned int>& palette,
    const std::set<int>& selection, QTextStream& stream, unsigned int maximum) const
{
    // Plain "UTF-16" would follow the machine's byte order and may start with a byte order
    // mark; written text is little-endian without one everywhere.
    const QByteArray codecName
        = m_codec == QLatin1String("UTF-16") ? QByteArrayLiteral("UTF-16LE") : m_codec.toLatin1();
    // An unknown codec name leaves the stream's current codec in place.
    if (QTextCodec* codec = QTextCodec::codecForName(codecName))
        stream.setCodec(codec);
    // Palette placeholders and escapes are expanded once per call, never once per entry.
    const QString header = expandPaletteTemplate(m_header, palette);
    const ColorTemplate entry(expandPaletteTemplate(m_entry, palette));
    const ColorTemplate divider(expandPaletteTemplate(m_divider, palette));
    const QString footer = expandPaletteTemplate(m_footer, palette);

    stream << header;
    // The text goes to the stream in pieces, so that a large palette is neither expanded
    // template by template nor held twice in memory.
    QString chunk;
    constexpr int kChunkLength = 1 << 16;
    bool written = false;
    // maximum counts palette positions, not written entries: with maximum 4 only indices 0 to 3
    // are considered, whatever the selection holds.
    for (std::size_t i = 0; i < palette.colors.size() && i < maximum; ++i) {
        const int index = static_cast<int>(i);
        if (!selection.empty() && selection.count(index) == 0)
            continue;
        // The divider takes the colour of the entry that follows it.
        if (written)
            divider.append(chunk, index, palette.colors[i]);
        entry.append(chunk, index, palette.colors[i]);
        written = true;
        // The chunk is flushed once it reaches 65536 characters, so it may overrun that by up to
        // one divider and entry.
        if (chunk.size() >= kChunkLength) {
            stream << chunk;
            chunk.resize(0);
        }
    }
    // The remaining partial chunk and the footer are written even when no entry was selected.
    stream << chunk << footer;
}

QString PaletteTextEncoder::expandPaletteTemplate(
    const QString& text, const Palette<unsigned int>& palette) const
{
    QString result = text;
    // Escapes first, so "\%r" becomes a colour placeholder on purpose.
    result.replace(QLatin1String("\\a"), QString(QChar(7)));
    result.replace(QLatin1String("\\b"), QString(QChar(8)));
    result.replace(QLatin1String("\\f"), QString(QChar(12)));
    result.replace(QLatin1String("\\n"), QString(QChar(10)));
    result.replace(QLatin1String("\\r"), QString(QChar(13)));
    result.replace(QLatin1String("\\t"), QString(QChar(9)));
    result.replace(QLatin1String("\\v"), QString(QChar(11)));
    // Escapes run before the palette placeholders, so "\%n" becomes "%n" and is then replaced by
    // the palette name.
    result.replace(QLatin1String("\\%"), QLatin1String("%"));
    result.replace(QLatin1String("%f"), QString::fromStdString(palette.getAttribute(ATTRIBUTE_FILE)));
    result.replace(QLatin1String("%n"), QString::fromStdString(palette.getAttribute(ATTRIBUTE_NAME)));
    result.replace(QLatin1String("%c"), QString::fromStdString(palette.getAttribute(ATTRIBUTE_COMMENT)));
    return result;
}

QString PaletteTextEncoder::expandColorTemplate(
    int index, const RGBAColor<unsigned int>& color, const QString& text)
{
    QString result;
    // The template is parsed on each call; that suits a single colour, while encodePaletteText
    // parses its templates once for the whole palette.
    ColorTemplate(text).append(result, index, color);
    return result;
}

QString PaletteTextEncoder::encodeColor(const RGBAColor<unsigned int>& color, const QString& text)
{
    return expandColorTemplate(0, color, text);
}

// For channels 0x1200, 0xAB00 and 0xEF00, format 0 gives "#12abef", format 1 gives "12abef", and
// any other gives "(18, 171, 239)".
QString PaletteTextEncoder::encodeColorClipboard(const RGBAColor<unsigned int>& color, int format)
{
    switch (format) {
    case 0:
        return expandColorTemplate(0, color, QStringLiteral("#%R%G%B"));
    case 1:
        return expandColorTemplate(0, color, QStringLiteral("%R%G%B"));
    default:
        return expandColorTemplate(0, color, QStringLiteral("(%r, %g, %b)"));
    }
}
