// Reading the lines of a data file in chunks: split anywhere at line ends and read on parallel
// threads, the chunks together must give exactly what one pass over the whole gives.
#include "messages/parsed_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each record as "yr mth day hr qtr_hr|text".
template <typename t_records> std::vector<std::string> records_of(const t_records& items)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < items.size(); ++k)
    {
        const auto& i = items[k];
        out.push_back(std::to_string(i.yr) + " " + std::to_string(i.mth) + " " +
                      std::to_string(i.day) + " " + std::to_string(i.hr) + " " +
                      std::to_string(i.qtr_hr) + "|" + std::string(i.mess));
    }
    return out;
}

// Lines of every kind and every line end, long and short, so that chunk ends fall inside
// lines of each kind and next to a lone CR.
const std::string mixed_file = "  2030   3  23  -1  -1 written\r\n"
                               "  1990   1   1  -1  -1 expired\r\n"
                               "2030 3 24 -1 -1 loose numbers\n"
                               "just some text\r"
                               "  2030   2  30  -1  -1 no such day\r\n"
                               "\r\n"
                               "   \t\r\n"
                               "  2030   3  25   9  45 Caf\xE9 in Windows-1252\r\n"
                               "  2030   3  26  -1  -1 a rather longer text to straddle chunks\r"
                               "\n"
                               "  2030   3  27  -1  -1 \r\n"
                               "\xEF\xBB\xBF  2030   3  28  -1  -1 mark inside\r\n"
                               "  1995   6  -1  -1  -1 expired too\n"
                               "  2031  -1  -1  -1  -1 last, without a line end";

const t_date_time cutoff = encode_date(1997, 3, 13);

TEST(parsed_lines, chunks_together_give_what_one_pass_gives)
{
    const t_parsed_lines whole = parse_lines(mixed_file, cutoff);
    ASSERT_EQ(whole.records.size(), 6u);
    ASSERT_EQ(whole.unstored.size(), 5u);
    for (std::size_t chunks = 1; chunks <= 7; ++chunks)
    {
        const std::vector<t_parsed_lines> parts = parse_in_chunks(mixed_file, cutoff, chunks);
        EXPECT_LE(parts.size(), chunks);
        std::vector<t_list_itm> records;
        std::vector<std::pair<std::string, bool>> unstored;
        std::string backup, lines;
        for (const auto& part : parts)
        {
            for (std::size_t r = 0; r < part.records.size(); ++r)
                records.push_back(part.records[r]);
            unstored.insert(unstored.end(), part.unstored.begin(), part.unstored.end());
            backup += part.backup_text();
            lines += part.lines;
            EXPECT_TRUE(&part == &parts.back() || part.lines.ends_with('\n')) << chunks;
        }
        EXPECT_EQ(lines, mixed_file) << chunks << " chunks cover the file in order";
        EXPECT_EQ(records_of(records), records_of(whole.records)) << chunks << " chunks";
        EXPECT_EQ(unstored, whole.unstored) << chunks << " chunks";
        EXPECT_EQ(backup, whole.backup_text()) << chunks << " chunks";
    }
}

// The backup is the input itself only while every line is as the program writes it.
TEST(parsed_lines, backup_copies_only_from_the_first_changed_line)
{
    const struct
    {
        std::string lines;
        bool backup_is_input;
        std::string backup;
    } cases[] = {
        {"  2030   3  23  -1  -1 a\r\nbad\r\n\r\n", true,
         "  2030   3  23  -1  -1 a\r\nbad\r\n\r\n"},
        {"  2030   3  23  -1  -1 a\r\nbad\n", false, "  2030   3  23  -1  -1 a\r\nbad\r\n"},
        {"  2030   3  23  -1  -1 a\r\n2030 3 24 -1 -1 b\r\n  2030   3  25  -1  -1 c\r\n", false,
         "  2030   3  23  -1  -1 a\r\n  2030   3  24  -1  -1 b\r\n  2030   3  25  -1  -1 c\r\n"},
        {"  2030   3  23  -1  -1 no end", false, "  2030   3  23  -1  -1 no end\r\n"},
        {"", true, ""},
    };
    for (const auto& c : cases)
    {
        const t_parsed_lines parsed = parse_lines(c.lines, cutoff);
        EXPECT_EQ(parsed.backup_is_input, c.backup_is_input) << c.lines;
        EXPECT_EQ(parsed.backup_text(), c.backup) << c.lines;
    }
}
} // namespace
