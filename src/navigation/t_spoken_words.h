// The words in which the block under the crosshair is described to a screen reader: the full
// month and weekday names and the patterns of the sentences, English by default. The program
// fills them from the user's locale and its translations at start-up. Patterns name their
// parts in braces: {weekday} {day} {month} {month_number} {year} {date} {time} {level} {text}
// {n}.
#pragma once

#include <array>
#include <string>

struct t_spoken_words
{
    // Index 0 = January; as a date names them ("14 July 2028") and as the month alone does
    // ("July 2028"), which differ in some languages.
    std::array<std::string, 12> month_names{"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    std::array<std::string, 12> standalone_month_names = month_names;
    // Index 0 = Sunday.
    std::array<std::string, 7> day_names{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};
    std::string day_date = "{weekday} {day} {month} {year}";
    std::string month_date = "{month} {year}";
    std::string date_time = "{date}, {time}";
    // The levels as a block is named by them, index 0 = year .. 4 = quarter hour, and a block
    // named with its level, so that the hour from 10:00 and its first quarter differ.
    std::array<std::string, 5> level_names{"year", "month", "day", "hour", "quarter hour"};
    std::string block = "{date}, {level}";
    std::string message = "Message: {text}";
    // With a message of the block's own ("more") and without.
    std::string one_more_inside = "1 more message inside.";
    std::string more_inside = "{n} more messages inside.";
    std::string one_inside = "1 message inside.";
    std::string inside = "{n} messages inside.";
    // When the number is not known.
    std::string some_inside = "Messages inside.";
    std::string no_block = "No block under the crosshair.";
};
