#include "utils/qt/widgets/dialogsettingsreader.h"

#include <algorithm>
#include <climits>
#include <cmath>

DialogSettingsReader::DialogSettingsReader(const std::vector<std::pair<QString, QString>>& pairs)
    : m_pairs(pairs)
{
}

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
    return each(key, [&](const QString& text) {
        long long number = 0;
        if (!toLongLong(text, &number))
            return false;
        *value = static_cast<int>(std::clamp<long long>(number, min, max));
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::clamped(const QString& key, double min, double max, double* value)
{
    return each(key, [&](const QString& text) {
        bool converted = false;
        const double number = text.trimmed().toDouble(&converted);
        if (!converted || !std::isfinite(number))
            return false;
        *value = std::clamp(number, min, max);
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::index(const QString& key, int count, int* value)
{
    return each(key, [&](const QString& text) {
        long long number = 0;
        if (!toLongLong(text, &number) || number < 0 || number >= count)
            return false;
        *value = static_cast<int>(number);
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::indexOrFirst(const QString& key, int count, int* value)
{
    return each(key, [&](const QString& text) {
        long long number = 0;
        if (!toLongLong(text, &number))
            return false;
        *value = number >= 0 && number < count ? static_cast<int>(number) : 0;
        return true;
    });
}

DialogSettingsReader& DialogSettingsReader::integer(const QString& key, int* value)
{
    return each(key, [&](const QString& text) {
        long long number = 0;
        if (!toLongLong(text, &number) || number < INT_MIN || number > INT_MAX)
            return false;
        *value = static_cast<int>(number);
        return true;
    });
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
        if (!QColor::isValidColor(text))
            return false;
        *value = QColor(text);
        return true;
    });
}

bool DialogSettingsReader::toLongLong(const QString& text, long long* value)
{
    bool converted = false;
    *value = text.toLongLong(&converted, 10);
    return converted;
}
