// The Expiry Days command: the whole-number rule, the 0..60 range and the ask-again loop.
#include "settings/expiry_days_command.h"

#include "support/fake_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const std::string caption = "Expiry Days";
const std::string prompt = "Enter how many days to keep old messages: ";
const std::string refusal = "Must be a number between 0 and 60 - please try again.";
// The value lies outside 0 to 60, so it cannot be mistaken for a number of days that an accepted
// row expects.
constexpr int refused = -1000; // marks a row whose text is refused

struct whole_number_case
{
    const char* name;
    const char* text;
    bool valid;
    // Compared only when the row is valid; refused rows carry 0 as a filler.
    int value;
};

class whole_number_reading : public testing::TestWithParam<whole_number_case>
{
};

TEST_P(whole_number_reading, reads_decimal_and_dollar_hexadecimal_with_nothing_after)
{
    const whole_number_case& c = GetParam();
    const auto number = parse_whole_number(c.text);
    // Must be an ASSERT, since reading *number below needs a value to be there.
    ASSERT_EQ(number.has_value(), c.valid);
    if (c.valid)
    {
        EXPECT_EQ(*number, c.value);
    }
}

// Blanks or a tab may come before the number, but nothing may follow it. A dollar sign starts
// hexadecimal, so $1F is 16 + 15 = 31, and it does not combine with a sign. The limits are those
// of a 32-bit int, with the first value past the top, 2147483648, refused. The smallest is written
// as -2147483647 - 1 because 2147483648 itself does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    texts, whole_number_reading,
    testing::Values(whole_number_case{"plain", "42", true, 42},
                    whole_number_case{"leading_blanks", "   7", true, 7},
                    whole_number_case{"leading_tab", "\t7", true, 7},
                    whole_number_case{"plus", "+5", true, 5},
                    whole_number_case{"minus", "-12", true, -12},
                    whole_number_case{"minus_zero", "-0", true, 0},
                    whole_number_case{"hex_upper", "$1F", true, 31},
                    whole_number_case{"hex_lower", "$ff", true, 255},
                    whole_number_case{"largest", "2147483647", true, 2147483647},
                    whole_number_case{"smallest", "-2147483648", true, int(-2147483647 - 1)},
                    whole_number_case{"hex_largest", "$7FFFFFFF", true, 2147483647},
                    whole_number_case{"too_large", "2147483648", false, 0},
                    whole_number_case{"far_too_large", "99999999999999999999999", false, 0},
                    whole_number_case{"hex_too_large", "$100000000", false, 0},
                    whole_number_case{"empty", "", false, 0},
                    whole_number_case{"blanks_only", "   ", false, 0},
                    whole_number_case{"trailing_blank", "7 ", false, 0},
                    whole_number_case{"trailing_word", "7 days", false, 0},
                    whole_number_case{"letter_after", "7x", false, 0},
                    whole_number_case{"sign_alone", "-", false, 0},
                    whole_number_case{"dollar_alone", "$", false, 0},
                    whole_number_case{"sign_before_dollar", "-$1F", false, 0},
                    whole_number_case{"blank_after_sign", "- 1", false, 0},
                    whole_number_case{"hex_digits_without_dollar", "1F", false, 0},
                    whole_number_case{"c_style_hex", "0x10", false, 0},
                    whole_number_case{"decimal_point", "7.0", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct entry_case
{
    const char* name;
    const char* text;
    int days; // `refused` when the entry must be refused
};

class entry_accepted_or_refused : public testing::TestWithParam<entry_case>
{
};

// A refused entry shows the message and brings the box back holding that very text; the
// valid entry that follows ends the loop. An accepted entry asks once and says nothing.
TEST_P(entry_accepted_or_refused, accepted_at_once_or_asked_again_with_the_same_text)
{
    const entry_case& c = GetParam();
    t_settings settings;
    settings.expiry_days = 12;
    fake_dialogs dialogs;
    // Two answers are lined up, and the second is used only when the first is refused. The 5
    // differs from the starting 12, so the result shows which answer was stored.
    dialogs.input_answers = {std::string(c.text), "5"};

    // True in both kinds of row, because each ends with a valid entry being stored.
    ASSERT_TRUE(expiry_days_click(settings, dialogs));

    ASSERT_FALSE(dialogs.input_calls.empty());
    EXPECT_EQ(dialogs.input_calls.front().caption, caption);
    EXPECT_EQ(dialogs.input_calls.front().prompt, prompt);
    // The first box is filled with the current setting.
    EXPECT_EQ(dialogs.input_calls.front().text, "12");
    if (c.days == refused)
    {
        // The sizes are asserted before the second box and the message are indexed.
        ASSERT_EQ(dialogs.input_calls.size(), 2u);
        ASSERT_EQ(dialogs.message_calls.size(), 1u);
        EXPECT_EQ(dialogs.message_calls[0].text, refusal);
        EXPECT_EQ(dialogs.input_calls[1].text, c.text);
        EXPECT_EQ(dialogs.input_calls[1].caption, caption);
        EXPECT_EQ(settings.expiry_days, 5);
    }
    else
    {
        // One box only: the spare "5" stays unused after an accepted entry.
        EXPECT_EQ(dialogs.input_calls.size(), 1u);
        EXPECT_TRUE(dialogs.message_calls.empty());
        EXPECT_EQ(settings.expiry_days, c.days);
    }
}

// The rows sit on both sides of the range: $3C is 3 * 16 + 12 = 60 and passes, $3D is 61 and does
// not. An entry is refused in two ways, either as a readable number out of range, such as -1 or
// 61, or as text that is no whole number, such as "7 " or "7x". Both lead to the same message.
INSTANTIATE_TEST_SUITE_P(
    entries, entry_accepted_or_refused,
    testing::Values(entry_case{"zero", "0", 0}, entry_case{"sixty", "60", 60},
                    entry_case{"leading_blanks", "  7", 7}, entry_case{"hex", "$1F", 31},
                    entry_case{"hex_sixty", "$3C", 60}, entry_case{"minus_one", "-1", refused},
                    entry_case{"sixty_one", "61", refused},
                    entry_case{"hex_sixty_one", "$3D", refused},
                    entry_case{"trailing_blank", "7 ", refused},
                    entry_case{"trailing_word", "7x", refused}, entry_case{"empty", "", refused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(expiry_days_command, cancel_on_the_first_box_leaves_at_once)
{
    t_settings settings;
    fake_dialogs dialogs;
    // An empty optional plays the part of Cancel.
    dialogs.input_answers = {std::nullopt};

    // False tells the caller that nothing was changed. The 7 seen in the box and kept afterwards
    // is the default of a fresh t_settings.
    ASSERT_FALSE(expiry_days_click(settings, dialogs));

    ASSERT_EQ(dialogs.input_calls.size(), 1u);
    EXPECT_EQ(dialogs.input_calls[0].text, "7");
    EXPECT_TRUE(dialogs.message_calls.empty());
    EXPECT_EQ(settings.expiry_days, 7);
}

// Cancel (or Esc, or the box's close button) after a refused entry is no trap: it ends the
// command at once, keeping the old value, however many entries were refused before.
TEST(expiry_days_command, cancel_after_a_refusal_ends_the_command_keeping_the_old_value)
{
    for (std::size_t refusals = 1; refusals <= 3; ++refusals)
    {
        t_settings settings;
        settings.expiry_days = 12;
        fake_dialogs dialogs;
        // The refused texts alternate between "61", out of range, and "abc", no number. Running
        // one to three refusals puts Cancel after either kind.
        for (std::size_t i = 0; i < refusals; ++i)
            dialogs.input_answers.push_back(i % 2 ? "abc" : "61");
        dialogs.input_answers.push_back(std::nullopt);
        dialogs.input_answers.push_back("30"); // never asked for

        EXPECT_FALSE(expiry_days_click(settings, dialogs));

        EXPECT_EQ(dialogs.input_calls.size(), refusals + 1);
        // The last refused text has index refusals - 1, so an odd count ends on "61" and an even
        // one on "abc". Cancel arrives in a box still holding that text.
        EXPECT_EQ(dialogs.input_calls.back().text, refusals % 2 ? "61" : "abc");
        EXPECT_EQ(dialogs.message_calls.size(), refusals); // Cancel itself is not refused
        EXPECT_EQ(settings.expiry_days, 12);
    }
}

TEST(expiry_days_command, several_refusals_each_keep_their_text)
{
    t_settings settings;
    fake_dialogs dialogs;
    // Each refused text comes back in the box that follows it, so "abc" fills the second and "99"
    // the third. The last entry also shows that 0 is stored as a real value and not taken for a
    // missing one, since the setting starts at another number.
    dialogs.input_answers = {"abc", "99", "  0"};

    ASSERT_TRUE(expiry_days_click(settings, dialogs));

    ASSERT_EQ(dialogs.input_calls.size(), 3u);
    EXPECT_EQ(dialogs.input_calls[1].text, "abc");
    EXPECT_EQ(dialogs.input_calls[2].text, "99");
    EXPECT_EQ(dialogs.message_calls.size(), 2u);
    EXPECT_EQ(settings.expiry_days, 0);
}
} // namespace
