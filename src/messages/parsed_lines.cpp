// One pass over whole lines of the data file, and the same split across threads. The backup
// text is copied only from the first line that the backup does not hold as it is, so that the
// usual file, written by this program, is not copied at all.
#include "messages/parsed_lines.h"

#include "messages/blk_date_time.h"
#include "messages/mess_line.h"
#include "messages/t_block_cutoff.h"
#include "messages/text_encoding.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::string_view line_end_text = "\r\n";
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
    const t_block_cutoff expiry(cutoff);
    auto& texts = out.records.texts;
    const char* const first = lines.data();
    const char* const stop = first + lines.size();
    std::size_t pos = 0;
    while (pos < lines.size())
    {
        const std::size_t start = pos;
        bool ascii = false;
        const char* const line_end = scan_line(first + pos, stop, ascii);
        const std::string_view line(first + pos, std::size_t(line_end - (first + pos)));
        pos += line.size();
        if (line_end != stop)
            pos += *line_end == '\r' && line_end + 1 != stop && line_end[1] == '\n' ? 2 : 1;
        const bool ended_by_crlf = pos - start == line.size() + 2;
        t_mess_key key;
        std::string_view rest;
        // A line as this program writes it goes to the backup as it is; any other line
        // that holds a message, with its numbers rewritten in their widths.
        const bool as_written = parse_written_mess_line(line, key, rest);
        const bool blank = !as_written && is_blank_line(line);
        auto verdict = t_block_cutoff::t_verdict::no_moment;
        if (as_written || (!blank && parse_mess_line(line, key, rest)))
            verdict = expiry.verdict(key);
        const bool names_moment = verdict != t_block_cutoff::t_verdict::no_moment;
        if (ended_by_crlf && (as_written || !names_moment))
            backup.same_as_input(start, pos);
        else
        {
            std::string& text = backup.own_text(start);
            if (names_moment && !as_written)
            {
                append_key_fields(text, key);
                text += rest;
            }
            else
                text += line;
            text += line_end_text;
        }
        if (!names_moment)
        {
            if (!blank)
                out.unstored.emplace_back(line, true);
        }
        else if (verdict == t_block_cutoff::t_verdict::after)
        {
            // A key that names a real moment always has a compact code.
            const std::size_t text_start = texts.size();
            const std::string_view text = mess_text(rest);
            if (ascii)
            {
                texts.resize(text_start + text.size());
                if (!text.empty())
                    std::memcpy(texts.data() + text_start, text.data(), text.size());
            }
            else
                append_utf8_to(texts, text);
            out.records.add(*key_code::compact(key), text_start);
        }
        else
            out.unstored.emplace_back(line, false);
    }
    out.records.finish(); // on the chunk's own thread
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
