#include "formats/palettetextencoder.h"

#include <QTextCodec>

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
    if (QTextCodec* codec = QTextCodec::codecForName(m_codec.toLatin1()))
        stream.setCodec(codec);
    const QString header = expandPaletteTemplate(m_header, palette);
    const QString entry = expandPaletteTemplate(m_entry, palette);
    const QString divider = expandPaletteTemplate(m_divider, palette);
    const QString footer = expandPaletteTemplate(m_footer, palette);

    stream << header;
    bool written = false;
    for (std::size_t i = 0; i < palette.colors.size() && i < maximum; ++i) {
        const int index = static_cast<int>(i);
        if (!selection.empty() && selection.count(index) == 0)
            continue;
        // The divider takes the colour of the entry that follows it.
        if (written)
            stream << expandColorTemplate(index, palette.colors[i], divider);
        stream << expandColorTemplate(index, palette.colors[i], entry);
        written = true;
    }
    stream << footer;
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
    result.replace(QLatin1String("\\%"), QLatin1String("%"));
    result.replace(QLatin1String("%f"), QString::fromStdString(palette.getAttribute(ATTRIBUTE_FILE)));
    result.replace(QLatin1String("%n"), QString::fromStdString(palette.getAttribute(ATTRIBUTE_NAME)));
    result.replace(QLatin1String("%c"), QString::fromStdString(palette.getAttribute(ATTRIBUTE_COMMENT)));
    return result;
}

QString PaletteTextEncoder::expandColorTemplate(
    int index, const RGBAColor<unsigned int>& color, const QString& text)
{
    const unsigned int r = color.r / 256;
    const unsigned int g = color.g / 256;
    const unsigned int b = color.b / 256;
    const HSVAColor<double> hsv = toHSVA(color);
    QString result = text;
    result.replace(QLatin1String("%i"), QString::number(index));
    result.replace(QLatin1String("%r"), QString::number(r));
    result.replace(QLatin1String("%g"), QString::number(g));
    result.replace(QLatin1String("%b"), QString::number(b));
    result.replace(QLatin1String("%R"), QStringLiteral("%1").arg(r, 2, 16, QLatin1Char('0')));
    result.replace(QLatin1String("%G"), QStringLiteral("%1").arg(g, 2, 16, QLatin1Char('0')));
    result.replace(QLatin1String("%B"), QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')));
    result.replace(QLatin1String("%h"), QString::number(hsv.h, 'g', 6));
    result.replace(QLatin1String("%s"), QString::number(hsv.s, 'g', 6));
    result.replace(QLatin1String("%v"), QString::number(hsv.v, 'g', 6));
    return result;
}

QString PaletteTextEncoder::encodeColor(const RGBAColor<unsigned int>& color, const QString& text)
{
    return expandColorTemplate(0, color, text);
}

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
