#pragma once

#include <QColor>
#include <QString>

#include <utility>
#include <vector>

/// Reads the key/value pairs of a dialog-settings text into a dialog's values, the way its controls
/// would take them. Settings texts come from files, database rows and QSettings, so they are outside
/// input. One rule holds for every number: any number of the key's kind (a base-10 integer for an
/// integer key, a decimal for a decimal key), whatever its digits or exponent, is taken and clamped as
/// its control would clamp it (infinities to the ends); only text that is no such number (NaN
/// included), a list index outside its list or a colour QColor does not know refuses the whole text.
///
/// Each call walks the pairs with its key in order (the last valid one wins; unknown keys are
/// ignored) and writes the value only when the key is present. Read every key, then ask ok(): after a refusal
/// the values are unspecified, so read into copies and set the controls only when ok().
class DialogSettingsReader
{
public:
    /// Reads from pairs (lent; must outlive the reader).
    explicit DialogSettingsReader(const std::vector<std::pair<QString, QString>>& pairs);

    /// A base-10 integer of a spin box or slider: clamped to min..max.
    DialogSettingsReader& clamped(const QString& key, int min, int max, int* value);
    /// A decimal number of a double spin box ("1.5", "-2e-3", "inf"), read by parseDecimal as option
    /// values are: clamped to min..max; NaN refuses.
    DialogSettingsReader& clamped(const QString& key, double min, double max, double* value);
    /// A base-10 index into a list of count entries (a combo box): any integer outside 0..count-1 refuses.
    DialogSettingsReader& index(const QString& key, int count, int* value);
    /// A base-10 index into a list that another dialog sharing the settings id fills differently:
    /// outside 0..count-1 gives the first entry, 0; a value that is no number still refuses.
    DialogSettingsReader& indexOrFirst(const QString& key, int count, int* value);
    /// Any base-10 integer, clamped to the int range (a check box's 0 or 1, a value its control bounds).
    DialogSettingsReader& integer(const QString& key, int* value);
    /// The value as it stands.
    DialogSettingsReader& text(const QString& key, QString* value);
    /// A colour name QColor understands ("#rrggbb", "red", …); any other text refuses.
    DialogSettingsReader& color(const QString& key, QColor* value);

    /// False once any read value was refused.
    bool ok() const { return m_ok; }

private:
    /// Hands the value of every pair named key to take, in order; a false answer refuses the text.
    template <typename Take> DialogSettingsReader& each(const QString& key, Take take);
    /// A base-10 integer with any number of digits, clamped to the long long range; false for other text.
    static bool toInteger(const QString& text, long long* value);

    const std::vector<std::pair<QString, QString>>& m_pairs; ///< lent
    bool m_ok = true;
};
