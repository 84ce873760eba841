#include "utils/option_bool.h"
#include "utils/option_double.h"
#include "utils/option_filename.h"
#include "utils/option_integer.h"
#include "utils/option_string.h"
#include "utils/optioncontainer.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>

namespace
{

// The message of the std::runtime_error that f throws, or "" when it throws nothing.
std::string runtimeErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(OptionTest, ConstructorsSetFlagsAndTypeNames)
{
    const Option_Bool flag;
    EXPECT_TRUE(flag.isSet());
    EXPECT_TRUE(flag.isDefault());
    EXPECT_FALSE(flag.getValue());
    EXPECT_EQ(flag.getTypeName(), "bool");

    const Option_Integer unsetInt;
    EXPECT_FALSE(unsetInt.isSet());
    EXPECT_EQ(unsetInt.getTypeName(), "int");
    const Option_Integer defaultInt(7);
    EXPECT_TRUE(defaultInt.isSet());
    EXPECT_TRUE(defaultInt.isDefault());
    EXPECT_TRUE(defaultInt.maySet());

    EXPECT_EQ(Option_Double().getTypeName(), "double");
    EXPECT_FALSE(Option_String().isSet());
    EXPECT_EQ(Option_String().getTypeName(), "string");
    const Option_FileName file("x.gpl");
    EXPECT_EQ(file.getTypeName(), "filename");
    EXPECT_TRUE(file.isFileName());
    EXPECT_FALSE(Option_String("x").isFileName());
}

TEST(OptionTest, SettingFromText)
{
    const struct {
        const char* name;
        std::function<Option*()> make;
        const char* text;
        const char* expectedValue; // "" when the text must be refused with "inconvertible"
    } rows[] = {
        { "bool TRUE", [] { return new Option_Bool(); }, "TRUE", "true" },
        { "bool t", [] { return new Option_Bool(); }, "t", "true" },
        { "bool 1", [] { return new Option_Bool(); }, "1", "true" },
        { "bool F", [] { return new Option_Bool(true); }, "F", "false" },
        { "bool 0", [] { return new Option_Bool(true); }, "0", "false" },
        { "bool yes", [] { return new Option_Bool(); }, "yes", "" },
        { "int decimal", [] { return new Option_Integer(); }, "42", "42" },
        { "int hexadecimal", [] { return new Option_Integer(); }, "0x1F", "31" },
        { "int octal", [] { return new Option_Integer(); }, "010", "8" },
        { "int trailing blank", [] { return new Option_Integer(); }, "12 ", "" },
        { "double point", [] { return new Option_Double(); }, "1.5", "1.5" },
        { "double comma", [] { return new Option_Double(); }, "1,5", "" },
        { "double exponent with leading zero", [] { return new Option_Double(); }, "1e010", "1e+10" },
        { "double six digits", [] { return new Option_Double(); }, "3.14159265", "3.14159" },
        { "double junk", [] { return new Option_Double(); }, "1.5x", "" },
        { "string", [] { return new Option_String(); }, "a b", "a b" },
        { "file name", [] { return new Option_FileName(); }, "c:/x.gpl", "c:/x.gpl" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<Option> option(row.make());
        const std::string before = option->getValueString();
        const bool wasSet = option->isSet();
        const std::string error = runtimeErrorOf([&] { option->set(row.text); });
        if (*row.expectedValue == '\0') {
            EXPECT_EQ(error, "inconvertible");
            EXPECT_EQ(option->getValueString(), before);
            EXPECT_EQ(option->isSet(), wasSet);
            EXPECT_TRUE(option->maySet());
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(option->getValueString(), row.expectedValue);
            EXPECT_TRUE(option->isSet());
            EXPECT_FALSE(option->isDefault());
            EXPECT_FALSE(option->maySet());
        }
    }
}

TEST(OptionTest, SecondSettingIsRefusedAndKeepsTheFirstValue)
{
    Option_Integer option;
    option.set("5");
    EXPECT_EQ(runtimeErrorOf([&] { option.set("6"); }), "This option was already set.");
    EXPECT_EQ(option.getValue(), 5);
    // The conversion comes first: an unconvertible second text reports that.
    EXPECT_EQ(runtimeErrorOf([&] { option.set("x"); }), "inconvertible");
}

TEST(OptionTest, CopyTakesFlagsAndValueButNotDescription)
{
    Option_Integer original;
    original.setDescription("cells per row", "n");
    original.set("9");
    const Option_Integer copy(original);
    EXPECT_EQ(copy.getValue(), 9);
    EXPECT_TRUE(copy.isSet());
    EXPECT_FALSE(copy.maySet());
    EXPECT_EQ(copy.getDescription(), "");
    EXPECT_EQ(copy.getArgumentHint(), "");

    Option_Integer assigned(3);
    assigned.setDescription("kept", "k");
    assigned = original;
    EXPECT_EQ(assigned.getValue(), 9);
    EXPECT_FALSE(assigned.isDefault());
    EXPECT_EQ(assigned.getDescription(), "kept");
}

class OptionContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.setCurrentSection("Layout");
        options.addOption("columns", 'c', new Option_Integer());
        options.addOption("cell-width", new Option_Integer(16));
        options.addOption("scale", new Option_Double(1.5));
        options.setCurrentSection("Names");
        options.addOption("css.name", new Option_String(".color%i"));
        options.addOption("target", new Option_FileName());
        options.addOption('v', new Option_Bool());
    }
    OptionContainer options;
};

TEST_F(OptionContainerTest, TypedGettersAndTheirErrors)
{
    EXPECT_EQ(options.getInt("cell-width"), 16);
    EXPECT_DOUBLE_EQ(options.getDouble("scale"), 1.5);
    EXPECT_EQ(options.getString("css.name"), ".color%i");
    EXPECT_FALSE(options.getBool("v"));
    options.set("target", "out.gif");
    EXPECT_EQ(options.getString("target"), "out.gif");
    options.set("c", "4");
    EXPECT_EQ(options.getInt("columns"), 4);

    const struct {
        const char* name;
        std::function<void()> call;
        const char* message;
    } rows[] = {
        { "int of double", [&] { options.getInt("scale"); }, "This is not an integer option!" },
        { "int unset",
            [&] {
                OptionContainer o;
                o.addOption("n", new Option_Integer());
                o.getInt("n");
            },
            "The option is not set!" },
        { "int unknown", [&] { options.getInt("nothing"); }, "This is not an integer option!" },
        { "bool of int", [&] { options.getBool("columns"); }, "This is not a bool option!" },
        { "double of int", [&] { options.getDouble("columns"); }, "This is not a double option!" },
        { "string of int", [&] { options.getString("columns"); }, "This is not a string option!" },
        { "getOption unknown", [&] { options.getOption("rows"); }, "The option 'rows' is not known." },
        { "isSet unknown", [&] { options.isSet("rows"); }, "The option 'rows' is not known." },
        { "set unknown", [&] { options.set("rows", "1"); }, "The option 'rows' is not known." },
        { "set twice", [&] { options.set("columns", "5"); }, "This option was already set." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(runtimeErrorOf(row.call), row.message);
    }
    EXPECT_EQ(options.findOption("rows"), nullptr);
    EXPECT_TRUE(options.isBool("v"));
    EXPECT_FALSE(options.isBool("columns"));
    EXPECT_FALSE(options.isBool("rows"));
    EXPECT_FALSE(OptionContainer().isBool("x"));
}

TEST_F(OptionContainerTest, RegistrationConflictsThrow)
{
    EXPECT_THROW(options.addOption("columns", new Option_Integer()), std::exception);
    EXPECT_THROW(options.addSynonym("columns", "cell-width"), std::exception);
    EXPECT_THROW(options.addSynonym("x", "y"), std::exception);
    options.addSynonym("cols", "columns");
    EXPECT_EQ(options.getOption("cols"), options.getOption("columns"));
    EXPECT_EQ(options.getSynonyms("columns"), (std::vector<std::string> { "c", "cols", "columns" }));
}

TEST_F(OptionContainerTest, SynonymsText)
{
    options.setDescription("columns", "Cells per row.", "n");
    EXPECT_EQ(options.getSynonymsText(options.getOption("columns")), "-c, --columns n");
    EXPECT_EQ(options.getSynonymsText(options.getOption("v")), "-v");
    EXPECT_EQ(options.getSynonymsText(options.getOption("scale")), "--scale");
}

TEST_F(OptionContainerTest, ListingShowsEachSetOptionOnce)
{
    options.addSynonym("width", "cell-width");
    options.set("c", "4");
    std::ostringstream out;
    out << options;
    EXPECT_EQ(out.str(),
        "c (columns): 4\n"
        "cell-width (width): 16 (default)\n"
        "css.name: .color%i (default)\n"
        "scale: 1.5 (default)\n"
        "v: false (default)\n");
}

TEST_F(OptionContainerTest, HelpListingWrapsDescriptions)
{
    options.setDescription("columns", "Number of cells in one row of the image.", "n");
    options.setDescription("v", "Verbose.", "");
    options.setHelpTexts("Options:", "End.");
    std::ostringstream out;
    options.printHelp(out, 40, 2, 2, 0);
    // The longest names text is "-c, --columns n" (15 columns), so descriptions start at
    // column 2 + 15 + 2 = 19 and no line passes column 40; continued lines are indented one
    // more and start with the blank they were cut at.
    EXPECT_EQ(out.str(),
        "Options:\n"
        "Layout\n"
        "  -c, --columns n  Number of cells in\n"
        "                     one row of the\n"
        "                     image.\n"
        "  --cell-width     \n"
        "  --scale          \n"
        "Names\n"
        "  --css.name       \n"
        "  --target         \n"
        "  -v               Verbose.\n"
        "End.\n");
}
