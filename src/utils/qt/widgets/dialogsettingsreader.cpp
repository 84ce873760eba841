/*
 * Reads typed values out of the key/value pairs a dialog receives, one chained call per key. Each
 * call runs a parser over every pair whose key matches, writes a good result into the caller's
 * variable, and clears m_ok when a matching value fails to parse. An absent key leaves the
 * variable and m_ok unchanged. A repeated key is applied in order, so the last good value wins.
 * Integers go through toInteger, which accepts only optionally signed decimal digits and saturates
 * overflow.
 */
#include "utils/qt/widgets/dialogsettingsreader.h"

#include "utils/numberutils.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>

DialogSettingsReader::DialogSettingsReader(const std::vector<std::pair<QString, QString>>& pairs)
    : m_pairs(pairs)
{
}

// Scans all pairs rather than stopping at the first match, so one bad duplicate clears m_ok even
// when another copy parses.
template <typename Take> DialogSettingsReader& DialogSettingsReader::each(const QString& key, Take take)
{
    for (const auto& [name, value] : m_pairs) {
        if (name == key && !take(value))
            m_ok = false;
    }
    return *this;
}

DialogSettingsReader& DialogSettingsReader::clamped(const QString& key, int min, int max, int* value)
{
    // Overflowing text saturates in toInteger and then clamps: "99999999999999999999" with max 100
    // gives 100, and "-5" with min 0 gives 0.
    return each(key, [&](const QString& text) {
        long long number = 0;
        if (!toInteger(text, &number))
            return false;
        *value = static_cast<int>(std::clamp<long long>(number, min, max));
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::clamped(const QString& key, double min, double max, double* value)
{
    return each(key, [&](const QString& text) {
        double number = 0.0;
        // The text is handed to parseDecimal as a std::string; a parsed number outside the range
        // is clamped rather than refused.
        if (!parseDecimal(text.toStdString(), &number))
            return false;
        *value = std::clamp(number, min, max);
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::index(const QString& key, int count, int* value)
{
    return each(key, [&](const QString& text) {
        long long number = 0;
        // Out-of-range numbers are refused and leave the value unchanged: with count 3, "2" is
        // taken and "3" or "-1" fails.
        if (!toInteger(text, &number) || number < 0 || number >= count)
            return false;
        *value = static_cast<int>(number);
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::indexOrFirst(const QString& key, int count, int* value)
{
    return each(key, [&](const QString& text) {
        long long number = 0;
        if (!toInteger(text, &number))
            return false;
        *value = number >= 0 && number < count ? static_cast<int>(number) : 0;
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::integer(const QString& key, int* value)
{
    // Clamping to the int limits turns saturated long long values into INT_MIN or INT_MAX.
    return clamped(key, INT_MIN, INT_MAX, value);
}

DialogSettingsReader& DialogSettingsReader::text(const QString& key, QString* value)
{
    return each(key, [&](const QString& text) {
        *value = text;
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::color(const QString& key, QColor* value)
{
    return each(key, [&](const QString& text) {
        // Only text that QColor accepts as a colour name or notation is taken; anything else
        // clears m_ok and keeps the old colour.
        if (!QColor::isValidColor(text))
            return false;
        *value = QColor(text);
        return true;
    });
}

bool DialogSettingsReader::toInteger(const QString& text, long long* value)
{
    // The whole trimmed text must be an optional sign and decimal digits: " +12 " passes, while
    // "1.5", "0x1F" and "" fail.
    static const QRegularExpression integer(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    const QString trimmed = text.trimmed();
    if (!integer.match(trimmed).hasMatch())
        return false;
    bool converted = false;
    *value = trimmed.toLongLong(&converted, 10);
    // Digits beyond long long are still an integer, one beyond any range a control has.
    if (!converted)
        *value = trimmed.startsWith(QLatin1Char('-')) ? LLONG_MIN : LLONG_MAX;
    return true;
}
