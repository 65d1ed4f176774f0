// The Expiry Days command and the whole-number reading it relies on.
#include "settings/expiry_days_command.h"

#include "platform/translatable.h"

#include <string>

namespace
{
// The dialogs translate them where they are shown.
constexpr const char* expiry_caption = HORAVEX_TRANSLATABLE("t_dialogs", "Expiry Days");
constexpr const char* expiry_prompt =
    HORAVEX_TRANSLATABLE("t_dialogs", "Enter how many days to keep old messages: ");
constexpr const char* expiry_refusal =
    HORAVEX_TRANSLATABLE("t_dialogs", "Must be a number between 0 and 60 - please try again.");

constexpr std::int64_t int32_span = std::int64_t{1} << 32;

int digit_value(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}
} // namespace

std::optional<std::int32_t> parse_whole_number(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;

    bool negative = false;
    int base = 10;
    if (i < text.size() && text[i] == '$')
    {
        base = 16;
        ++i;
    }
    else if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }

    if (i == text.size())
        return std::nullopt; // no digits at all
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i)
    {
        const int digit = digit_value(text[i], base);
        if (digit < 0)
            return std::nullopt; // a blank, a sign or a letter after the number
        magnitude = magnitude * base + digit;
        if (magnitude >= int32_span)
            return std::nullopt;
    }

    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> parse_expiry_days(std::string_view text)
{
    const auto number = parse_whole_number(text);
    if (!number || *number < min_expiry_days || *number > max_expiry_days)
        return std::nullopt;
    return number;
}

bool expiry_days_click(t_settings& settings, t_dialogs& dialogs)
{
    std::string text = std::to_string(settings.expiry_days);
    // A refused entry brings the box back holding it; Cancel, Esc or the box's close button
    // end the command at any time and keep the old value.
    for (;;)
    {
        const auto answer = dialogs.input_box(expiry_caption, expiry_prompt, text);
        if (!answer)
            return false;
        text = *answer;
        if (const auto days = parse_expiry_days(text))
        {
            settings.expiry_days = *days;
            return true;
        }
        dialogs.message_box(expiry_refusal, t_message_kind::information);
    }
}
