// Describing a block in words: see the header.
#include "navigation/describe_block.h"

#include "messages/block_key.h"
#include "platform/captions.h"
#include "platform/t_date_time.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace
{
// pattern with each {name} replaced by its value; unknown names stay as written.
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> values)
{
    // The pattern is walked once and values go straight to out, so braces inside a value are never
    // expanded: a message that reads "{text}" stays as typed.
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size())
    {
        bool replaced = false;
        // The closing brace is compared too, which keeps "{month_number}" from being taken for
        // "{month}". It is looked up only after the name has matched, so its position cannot lie
        // past the pattern's end, where substr would throw.
        if (pattern[i] == '{')
            for (const auto& [name, value] : values)
                if (pattern.substr(i + 1, name.size()) == name &&
                    pattern.substr(i + 1 + name.size(), 1) == "}")
                {
                    out += value;
                    // Passes the name and its two braces, e.g. 6 characters for "{date}".
                    i += name.size() + 2;
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += pattern[i++];
    }
    return out;
}

std::string time_text(const t_mess_key& key, bool time_24_hour)
{
    // qtr_hr holds the starting minute of the quarter, with -1 for a whole hour: hour 15 gives
    // 15:00 with -1 and 15:15 with 15.
    const int minute = key.qtr_hr == -1 ? 0 : key.qtr_hr;
    if (time_24_hour)
    {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", key.hr, minute);
        return buffer;
    }
    return key.qtr_hr == -1 ? hour_caption(key.hr, false)
                            : qtr_hr_caption(key.hr, key.qtr_hr, false);
}

// A sentence ends with a full stop unless it ends with a mark of its own.
void end_sentence(std::string& text)
{
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?')
        text += '.';
}
} // namespace

std::string spoken_date(const t_mess_key& key, bool time_24_hour, const t_spoken_words& words)
{
    // Must come first, as the month and the weekday serve as array indexes below.
    if (!is_block_key(key))
        return words.no_block;
    const std::string year = std::to_string(key.yr);
    if (key.mth == -1)
        return year;
    // A month without a day has its own list of names, since some languages inflect the name
    // beside a day number. The temporary strings behind the views live until the return expression
    // is complete.
    if (key.day == -1)
        return fill(words.month_date,
                    {{"month", words.standalone_month_names[std::size_t(key.mth - 1)]},
                     {"month_number", std::to_string(key.mth)},
                     {"year", year}});
    const std::string& month = words.month_names[std::size_t(key.mth - 1)];
    // day_of_week counts from 1, the array from 0.
    const std::string& weekday =
        words.day_names[std::size_t(day_of_week(key.yr, key.mth, key.day) - 1)];
    const std::string date = fill(
        words.day_date,
        {{"weekday", weekday}, {"day", std::to_string(key.day)}, {"month", month}, {"year", year}});
    if (key.hr == -1)
        return date;
    return fill(words.date_time, {{"date", date}, {"time", time_text(key, time_24_hour)}});
}

std::string spoken_block(const t_mess_key& key, bool time_24_hour, const t_spoken_words& words)
{
    if (!is_block_key(key))
        return words.no_block;
    return fill(words.block, {{"date", spoken_date(key, time_24_hour, words)},
                              {"level", words.level_names[std::size_t(key_level(key))]}});
}

// Builds up to three sentences: the block, its own message, and what lies inside. With no message
// and a count of 1 the last one is one_inside; with a message it is one_more_inside.
std::string describe_block(const t_mess_key& key, const std::string& mess,
                           const t_inside_messages& inside, bool time_24_hour,
                           const t_spoken_words& words)
{
    if (!is_block_key(key))
        return words.no_block;
    std::string text = spoken_block(key, time_24_hour, words);
    end_sentence(text);
    const bool own = !mess.empty();
    if (own)
    {
        text += ' ' + fill(words.message, {{"text", mess}});
        end_sentence(text);
    }
    // A known count takes precedence over any: a count of 0 adds nothing, and some_inside is used
    // only when no count is given.
    if (inside.blocks)
    {
        const std::size_t n = *inside.blocks;
        if (n == 1)
            text += ' ' + (own ? words.one_more_inside : words.one_inside);
        else if (n > 1)
            text += ' ' + fill(own ? words.more_inside : words.inside, {{"n", std::to_string(n)}});
    }
    else if (inside.any)
        text += ' ' + words.some_inside;
    return text;
}
