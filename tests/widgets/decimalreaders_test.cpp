// Settings texts and option values read decimals by one grammar: every text
// gives both readers the same number or is refused by both.
#include "utils/option_double.h"
#include "utils/qt/widgets/dialogsettingsreader.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

namespace
{

constexpr double INF = std::numeric_limits<double>::infinity();

// The settings reader's number, unclamped; none when it refuses the text.
std::optional<double> settingsValue(const QString& text)
{
    double value = 0.0;
    const std::vector<std::pair<QString, QString>> pairs = { { QStringLiteral("zoom"), text } };
    DialogSettingsReader reader(pairs);
    reader.clamped(QStringLiteral("zoom"), -INF, INF, &value);
    return reader.ok() ? std::optional<double>(value) : std::nullopt;
}

// The option's number; none when it refuses the text.
std::optional<double> optionValue(const QString& text)
{
    Option_Double option;
    try {
        option.set(text.toStdString());
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    return option.getValue();
}

TEST(DecimalReadersTest, SettingsAndOptionsReadEveryTextAlike)
{
    struct Row {
        const char* text;
        std::optional<double> value;
    };
    const Row rows[] = {
        { "1.5", 1.5 },
        { "-2e-3", -0.002 },
        { "1e010", 1e10 },
        { "+.5E+1", 5.0 },
        { "3.", 3.0 },
        { " 0.1 ", 0.1 },
        { "1e400", INF },
        { "-1e-99999999999999999999", -0.0 },
        { "INF", INF },
        { "-infinity", -INF },
        { "1,5", std::nullopt },
        { "1e0x1", std::nullopt },
        { "0x10", std::nullopt },
        { "nan", std::nullopt },
        { "", std::nullopt },
        { ".", std::nullopt },
        { "e5", std::nullopt },
        { "1e", std::nullopt },
        { "1.5x", std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(settingsValue(QString::fromLatin1(row.text)), row.value);
        EXPECT_EQ(optionValue(QString::fromLatin1(row.text)), row.value);
    }
}

} // namespace
