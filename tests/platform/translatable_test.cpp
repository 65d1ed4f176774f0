// The core's texts in the user's language: the installed translator is asked with the text's
// context, every text is its own translation without one, and arguments go into a translated
// pattern in one pass, whatever they hold.
#include "platform/translatable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Leaves no translator behind for the other tests.
class translator_test : public ::testing::Test
{
protected:
    void TearDown() override { install_translator({}); }
};

TEST_F(translator_test, texts_are_their_own_translation_without_a_translator)
{
    EXPECT_EQ(translated("t_top_level_block", "Years"), "Years");
}

TEST_F(translator_test, the_installed_translator_is_asked_with_the_context)
{
    std::vector<std::string> asked;
    install_translator(
        [&](const char* context, const char* text)
        {
            asked.push_back(std::string(context) + "|" + text);
            return std::string(text) == "Years" ? std::string("Jahre") : std::string(text);
        });
    EXPECT_EQ(translated("t_top_level_block", "Years"), "Jahre");
    EXPECT_EQ(translated("t_hinter", "HINT: x"), "HINT: x");
    EXPECT_EQ(asked, (std::vector<std::string>{"t_top_level_block|Years", "t_hinter|HINT: x"}));

    install_translator({});
    EXPECT_EQ(translated("t_top_level_block", "Years"), "Years") << "an empty translator ends it";
}

struct argument_case
{
    const char* name;
    const char* pattern;
    std::vector<std::string> arguments;
    std::string expected;
};

class with_arguments_test : public ::testing::TestWithParam<argument_case>
{
};

TEST_P(with_arguments_test, fills_the_pattern_in_one_pass)
{
    const argument_case& c = GetParam();
    const std::vector<std::string_view> views(c.arguments.begin(), c.arguments.end());
    std::string result;
    switch (views.size())
    {
    case 0:
        result = with_arguments(c.pattern, {});
        break;
    case 1:
        result = with_arguments(c.pattern, {views[0]});
        break;
    case 2:
        result = with_arguments(c.pattern, {views[0], views[1]});
        break;
    default:
        result = with_arguments(c.pattern, {views[0], views[1], views[2]});
        break;
    }
    EXPECT_EQ(result, c.expected);
}

const argument_case argument_cases[] = {
    {"in_order",
     "The folder %1 cannot be made (%2).",
     {"/a b", "no space"},
     "The folder /a b cannot be made (no space)."},
    // A language may put the arguments the other way round.
    {"reordered", "%2: %1", {"first", "second"}, "second: first"},
    {"used_twice", "%1 and %1", {"x"}, "x and x"},
    // A path may hold anything, markers and bytes that are not UTF-8 included.
    {"markers_in_an_argument_stay", "%1 (%2)", {"/home/%2%1", "gone"}, "/home/%2%1 (gone)"},
    {"bytes_kept", "to %1", {"/home/\xfe\xff.ini"}, "to /home/\xfe\xff.ini"},
    {"marker_without_argument_kept", "%1 %3", {"a", "b"}, "a %3"},
    {"percent_alone_kept", "100% of %1%", {"it"}, "100% of it%"},
    {"zero_is_no_marker", "%0 %1", {"a"}, "%0 a"},
    {"empty_argument", "[%1]", {""}, "[]"},
};

INSTANTIATE_TEST_SUITE_P(patterns, with_arguments_test, ::testing::ValuesIn(argument_cases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
