#pragma once

#include "model/palette.h"

#include <QString>
#include <QTextStream>

#include <set>

/// Writes a palette as text through a header, an entry per colour, a divider between
/// entries and a footer, with palette and colour placeholders and backslash escapes.
class PaletteTextEncoder
{
public:
    /// Keeps the codec name and the four templates.
    PaletteTextEncoder(const QString& codec, const QString& header, const QString& entry,
        const QString& divider, const QString& footer);

    /// Writes the text of the selected entries (all when selection is empty) below maximum into stream.
    void encodePaletteText(const Palette<unsigned int>& palette, const std::set<int>& selection,
        QTextStream& stream, unsigned int maximum) const;
    /// A template with its escapes and the palette placeholders %f, %n, %c expanded.
    QString expandPaletteTemplate(const QString& text, const Palette<unsigned int>& palette) const;
    /// A template with the colour placeholders %i %r %g %b %R %G %B %h %s %v expanded.
    static QString expandColorTemplate(int index, const RGBAColor<unsigned int>& color, const QString& text);
    /// expandColorTemplate with index 0.
    static QString encodeColor(const RGBAColor<unsigned int>& color, const QString& text);
    /// The colour as "#rrggbb" (format 0), "rrggbb" (1) or "(r, g, b)" (any other format).
    static QString encodeColorClipboard(const RGBAColor<unsigned int>& color, int format);

private:
    QString m_codec; ///< text encoding name known to Qt, such as "UTF-8"
    QString m_header; ///< written once before the entries
    QString m_entry; ///< written per colour
    QString m_divider; ///< written between two entries
    QString m_footer; ///< written once after the entries
};
