// One pass over whole lines of the data file, and the same split across threads. The backup
// text is copied only from the first line that the backup does not hold as it is, so that the
// usual file, written by this program, is not copied at all.
#include "messages/parsed_lines.h"

#include "messages/blk_date_time.h"
#include "messages/mess_line.h"
#include "messages/text_encoding.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr std::string_view line_end = "\r\n";
// The shortest line this program writes: five numbers in their widths, the separator, CR LF.
constexpr std::size_t shortest_line = 25;

// Collects the backup text: nothing while it equals the input, a copy from the first change.
class t_backup_text
{
public:
    t_backup_text(std::string_view input, t_parsed_lines& out) : input_(input), out_(out) {}
    // The input from start to end goes to the backup unchanged.
    void same_as_input(std::size_t start, std::size_t end)
    {
        if (!out_.backup_is_input)
            out_.backup.append(input_.substr(start, end - start));
    }
    // The input before start (all of it unchanged so far) begins the backup's own text, which
    // from there on takes every line.
    std::string& own_text(std::size_t start)
    {
        if (out_.backup_is_input)
        {
            out_.backup_is_input = false;
            out_.backup.reserve(input_.size() + input_.size() / 8);
            out_.backup.assign(input_.substr(0, start));
        }
        return out_.backup;
    }

private:
    std::string_view input_;
    t_parsed_lines& out_;
};
} // namespace

t_parsed_lines parse_lines(std::string_view lines, t_date_time cutoff, std::size_t room_for)
{
    t_parsed_lines out;
    out.lines = lines;
    // Only the pages written take memory: a reservation beyond the lines' needs costs nothing.
    const std::size_t bytes = std::max(room_for, lines.size());
    const std::size_t most_lines = bytes / shortest_line + 1;
    if (room_for > 0)
    {
        // With the room the store keeps beyond a load's records (a sixteenth more, and some).
        out.records.records.reserve(most_lines + most_lines / 16 + 4096);
        out.records.texts.reserve(bytes + bytes / 16 + (std::size_t(1) << 16));
    }
    else
    {
        out.records.records.reserve(most_lines);
        out.records.texts.reserve(bytes - bytes / 3);
    }
    t_backup_text backup(lines, out);
    std::size_t pos = 0;
    std::string_view line;
    while (true)
    {
        const std::size_t start = pos;
        if (!next_line(lines, pos, line))
            break;
        const bool ended_by_crlf = pos - start == line.size() + 2;
        t_mess_key key;
        std::string_view rest;
        // A line as this program writes it goes to the backup as it is; any other line
        // that holds a message, with its numbers rewritten in their widths.
        const bool as_written = parse_written_mess_line(line, key, rest);
        const bool blank = !as_written && is_blank_line(line);
        std::optional<t_date_time> begins;
        if (as_written || (!blank && parse_mess_line(line, key, rest)))
            begins = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        if (ended_by_crlf && (as_written || !begins))
            backup.same_as_input(start, pos);
        else
        {
            std::string& text = backup.own_text(start);
            if (begins && !as_written)
            {
                append_key_fields(text, key);
                text += rest;
            }
            else
                text += line;
            text += line_end;
        }
        if (!begins)
        {
            if (!blank)
                out.unstored.emplace_back(line, true);
        }
        else if (*begins > cutoff)
        {
            // A key that names a real moment always has a compact code.
            const std::size_t text_start = out.records.texts.size();
            append_utf8_to(out.records.texts, mess_text(rest));
            out.records.add(*key_code::compact(key), text_start);
        }
        else
            out.unstored.emplace_back(line, false);
    }
    return out;
}

std::vector<std::string_view> split_at_line_ends(std::string_view data, std::size_t chunks)
{
    std::vector<std::string_view> runs;
    std::size_t start = 0;
    for (std::size_t c = 1; c <= chunks && start < data.size(); ++c)
    {
        std::size_t end = data.size();
        if (c < chunks)
        {
            const std::size_t lf = data.find('\n', std::max(start, data.size() / chunks * c));
            if (lf != std::string_view::npos)
                end = lf + 1;
        }
        runs.push_back(data.substr(start, end - start));
        start = end;
    }
    return runs;
}

std::vector<t_parsed_lines> parse_in_chunks(std::string_view data, t_date_time cutoff,
                                            std::size_t chunks)
{
    const std::vector<std::string_view> runs = split_at_line_ends(data, chunks);
    std::vector<t_parsed_lines> parsed(runs.size());
    run_in_parallel(runs.size(), [&](std::size_t c)
                    { parsed[c] = parse_lines(runs[c], cutoff, c == 0 ? data.size() : 0); });
    return parsed;
}
