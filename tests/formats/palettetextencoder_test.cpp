/*
 * Exercises PaletteTextEncoder, which is built from a codec name, header, colour template, divider
 * and footer. Whole-palette output is checked through a QTextStream with selections and a maximum
 * index, and single colours through encodeColor and expandColorTemplate. The one-pass expansion is
 * compared with a reference that replaces each placeholder in turn. Clipboard forms, and the
 * encoder's codec taking precedence over the stream's, are checked last.
 */
#include "paletteformattestsupport.h"

#include "formats/palettetextencoder.h"

#include <QByteArray>
#include <QTextCodec>
#include <gtest/gtest.h>

using palettetest::rgb8;

namespace
{

// Writes into a QString; flush moves any buffered text into it before it is returned.
QString encode(const PaletteTextEncoder& encoder, const Palette<unsigned int>& palette,
    const std::set<int>& selection = {}, unsigned int maximum = 262140)
{
    QString text;
    QTextStream stream(&text);
    encoder.encodePaletteText(palette, selection, stream, maximum);
    stream.flush();
    return text;
}

Palette<unsigned int> redBlue()
{
    return palettetest::paletteOf({ rgb8(255, 0, 0), rgb8(0, 0, 255) });
}

} // namespace

TEST(PaletteTextEncoderTest, TemplatesAndSelections)
{
    Palette<unsigned int> named = redBlue();
    named.setAttribute(ATTRIBUTE_NAME, "Sun");
    named.setAttribute(ATTRIBUTE_FILE, "sun");
    named.setAttribute(ATTRIBUTE_COMMENT, "warm");
    // In the rows, an empty selection writes every colour. Selected indexes outside the palette,
    // or not below the maximum, are dropped, so maximum 3 drops index 3. Backslash escapes become
    // control characters, while unknown sequences stay as written. %n, %f and %c expand only to
    // attributes that are set, and colour placeholders stay as text in the header and footer. The
    // divider is expanded with the colour after it, so "|%R|" between red and blue gives "|00|".
    const struct {
        const char* name;
        PaletteTextEncoder encoder;
        Palette<unsigned int> palette;
        std::set<int> selection;
        unsigned int maximum;
        QString text;
    } rows[] = {
        { "palette view defaults", { "UTF-8", "", "#%R%G%B", ", ", "" }, redBlue(), {}, 262140,
            "#ff0000, #0000ff" },
        { "empty palette", { "UTF-8", "[", "%r", ",", "]" }, Palette<unsigned int>(), {}, 262140, "[]" },
        { "selection outside the palette", { "UTF-8", "[", "%r", ",", "]" }, redBlue(), { 5 }, 262140, "[]" },
        { "selection beyond the maximum", { "UTF-8", "[", "%r", ",", "]" }, palettetest::rampPalette(5),
            { 3 }, 3, "[]" },
        { "selection picks entries", { "UTF-8", "", "%i", "-", "" }, palettetest::rampPalette(5), { 1, 3 },
            262140, "1-3" },
        { "escapes", { "UTF-8", "", "%r\\t%g\\t%b\\n", "", "" }, redBlue(), {}, 262140,
            "255\t0\t0\n0\t0\t255\n" },
        { "every escape", { "UTF-8", "\\a\\b\\f\\n\\r\\t\\v\\%", "", "", "" }, redBlue(), {}, 262140,
            QString::fromLatin1("\a\b\f\n\r\t\v%") },
        { "escaped percent makes a placeholder", { "UTF-8", "", "\\%r", "", "" }, redBlue(), {}, 1, "255" },
        { "unknown sequences stay", { "UTF-8", "%H %x \\q \\\\", "", "", "" }, redBlue(), {}, 262140,
            "%H %x \\q \\\\" },
        { "palette placeholders", { "UTF-8", "%n/%f/%c:", "", "", "." }, named, {}, 262140,
            "Sun/sun/warm:." },
        { "missing attributes", { "UTF-8", "<%n%c>", "", "", "" }, redBlue(), {}, 262140, "<>" },
        { "colour placeholders stay in header and footer", { "UTF-8", "%r", "", "", "%i" }, redBlue(), {},
            262140, "%r%i" },
        { "divider takes the following colour", { "UTF-8", "", "%i", "|%R|", "" }, redBlue(), {}, 262140,
            "0|00|1" },
        { "name holding a placeholder", { "UTF-8", "", "%n", "", "" },
            [] {
                // The colour template %n inserts the name, and the %r inside it is then expanded
                // for the colour, giving "red 7".
                Palette<unsigned int> p = palettetest::paletteOf({ rgb8(7, 0, 0) });
                p.setAttribute(ATTRIBUTE_NAME, "red %r");
                return p;
            }(),
            {}, 262140, "red 7" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(encode(row.encoder, row.palette, row.selection, row.maximum), row.text);
    }
}

TEST(PaletteTextEncoderTest, ColourPlaceholders)
{
    // Components are divided by 256 and truncated, so 255 in a 16-bit channel prints as 0 and 00.
    // Hue is taken from the 16-bit values: 60 × 32768 / 65280 ≈ 30.1176. Value is 49152 / 65535 ≈
    // 0.750011.
    const struct {
        const char* name;
        RGBAColor<unsigned int> color;
        const char* text;
        const char* expected;
    } rows[] = {
        { "decimal and hex", rgb8(255, 128, 10), "%r %g %b %R %G %B", "255 128 10 ff 80 0a" },
        { "full and low channels", RGBAColor<unsigned int>(65535, 255, 0, 65535), "%r %g %R %G",
            "255 0 ff 00" },
        { "hue 30", rgb8(255, 128, 0), "%h", "30.1176" },
        { "pure hue", RGBAColor<unsigned int>(65535, 0, 65535, 65535), "%h %s %v", "300 1 1" },
        { "value of 192", rgb8(192, 192, 192), "%h %s %v", "0 0 0.750011" },
        { "index", rgb8(0, 0, 0), "%i", "0" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PaletteTextEncoder::encodeColor(row.color, QString::fromLatin1(row.text)),
            QString::fromLatin1(row.expected));
    }
    EXPECT_EQ(PaletteTextEncoder::expandColorTemplate(12, rgb8(1, 2, 3), "%i:%r"), "12:1");
}

// The placeholders' definition: each replaced everywhere in turn, in this order.
QString replacedInTurn(int index, const RGBAColor<unsigned int>& color, QString text)
{
    // Integer division by 256 gives the 8-bit component; hex pads to two lower-case digits; HSV
    // values are printed with six significant digits.
    const unsigned int r = color.r / 256, g = color.g / 256, b = color.b / 256;
    const HSVAColor<double> hsv = toHSVA(color);
    const auto hex = [](unsigned int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')); };
    // Later passes see text made by earlier ones. "%%R" with red 176 passes the %r to %b steps
    // unchanged, then %R turns it into "%b0", which stays because %b was already replaced.
    return text.replace("%i", QString::number(index))
        .replace("%r", QString::number(r))
        .replace("%g", QString::number(g))
        .replace("%b", QString::number(b))
        .replace("%R", hex(r))
        .replace("%G", hex(g))
        .replace("%B", hex(b))
        .replace("%h", QString::number(hsv.h, 'g', 6))
        .replace("%s", QString::number(hsv.s, 'g', 6))
        .replace("%v", QString::number(hsv.v, 'g', 6));
}

TEST(PaletteTextEncoderTest, OnePassGivesTheSameTextAsReplacingInTurn)
{
    // Percent signs next to placeholders, hexadecimal that starts with a placeholder letter,
    // a saturation small enough for an exponent, a trailing percent sign.
    const char* const templates[] = { "%%r%%R%%G%%B", "%%%i%%", "%R%G%B%", "%b%B%bB", "%h/%s/%v %%h%%s%%v",
        "100%", "%", "", "%%", "%x%r%%y", "%i%i%i" };
    // The fourth colour has saturation 1/65535, about 1.5e-05, which six-digit 'g' formatting
    // writes with an exponent.
    const RGBAColor<unsigned int> colors[] = { rgb8(176, 180, 11), rgb8(0, 0, 0), rgb8(255, 255, 255),
        RGBAColor<unsigned int>(65535, 65535, 65534, 65535), rgb8(12, 200, 190) };
    for (const char* text : templates) {
        for (int k = 0; k < static_cast<int>(std::size(colors)); ++k) {
            SCOPED_TRACE(std::string(text) + " colour " + std::to_string(k));
            // Multiplying by 1234567 gives indexes of up to seven digits.
            const int index = k * 1234567;
            EXPECT_EQ(PaletteTextEncoder::expandColorTemplate(index, colors[k], QString::fromLatin1(text)),
                replacedInTurn(index, colors[k], QString::fromLatin1(text)));
        }
    }
}

TEST(PaletteTextEncoderTest, ClipboardFormats)
{
    const RGBAColor<unsigned int> orange = rgb8(255, 128, 0);
    EXPECT_EQ(PaletteTextEncoder::encodeColorClipboard(orange, 0), "#ff8000");
    EXPECT_EQ(PaletteTextEncoder::encodeColorClipboard(orange, 1), "ff8000");
    EXPECT_EQ(PaletteTextEncoder::encodeColorClipboard(orange, 2), "(255, 128, 0)");
    // A mode of -1 gives the same triple as mode 2.
    EXPECT_EQ(PaletteTextEncoder::encodeColorClipboard(orange, -1), "(255, 128, 0)");
}

TEST(PaletteTextEncoderTest, StreamCodec)
{
    Palette<unsigned int> palette = redBlue();
    palette.setAttribute(ATTRIBUTE_NAME, "Gr\xc3\xbcn"); // UTF-8 of the stored name
    for (const auto& row : { std::make_pair("UTF-8", QByteArray("Gr\xc3\xbcn")),
             std::make_pair("ISO-8859-1", QByteArray("Gr\xfcn")),
             std::make_pair("no such codec", QByteArray("Gr\xc3\xbcn")) }) {
        SCOPED_TRACE(row.first);
        QByteArray bytes;
        QTextStream stream(&bytes);
        // The stream is set to UTF-8, but the encoder's codec decides the bytes: ISO-8859-1 writes
        // one byte for the name's two UTF-8 bytes, and an unknown codec name leaves UTF-8.
        stream.setCodec("UTF-8");
        PaletteTextEncoder(row.first, "%n", "", "", "").encodePaletteText(palette, {}, stream, 10);
        stream.flush();
        EXPECT_EQ(bytes, row.second);
    }
}
