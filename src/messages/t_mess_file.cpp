// Loading the data file at start-up (backup, expiry, kept lines) and saving the store at close.
// Both stream through buffers of about a megabyte, so that a large file costs no more memory
// than the store itself.
#include "messages/t_mess_file.h"

#include "messages/blk_date_time.h"
#include "messages/file_access.h"
#include "messages/mess_line.h"
#include "messages/t_atomic_file_writer.h"
#include "messages/text_encoding.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace
{
constexpr std::string_view line_end = "\r\n";
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
constexpr std::size_t flush_size = std::size_t(1) << 20;
// The shortest line this program writes: five numbers in their widths, the separator, CR LF.
constexpr std::size_t shortest_line = 25;

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// Collects output and hands it to the writer in large pieces.
class t_buffered_output
{
public:
    explicit t_buffered_output(t_atomic_file_writer& writer) : writer_(writer) {}
    std::string& buffer() { return buffer_; }
    void flush_if_full()
    {
        if (buffer_.size() >= flush_size)
            flush();
    }
    void flush()
    {
        writer_.write(buffer_);
        buffer_.clear();
    }

private:
    t_atomic_file_writer& writer_;
    std::string buffer_;
};

// A UTF-8 byte order mark that starts a file is not part of its first line; true when the
// block began with one.
bool skip_byte_order_mark(std::string_view& block, bool& first_block)
{
    const bool skipped = first_block && block.starts_with(utf8_byte_order_mark);
    if (skipped)
        block.remove_prefix(utf8_byte_order_mark.size());
    first_block = false;
    return skipped;
}

std::string read_lines_holding_something(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    bool first_block = true;
    return read_in_blocks(
        path, [](std::uint64_t) {},
        [&](std::string_view block)
        {
            skip_byte_order_mark(block, first_block);
            std::size_t pos = 0;
            std::string_view line;
            while (next_line(block, pos, line))
                if (!is_blank_line(line))
                    lines.emplace_back(line);
        });
}

void append_lines(std::string& out, const std::vector<std::string>& lines)
{
    for (const auto& line : lines)
    {
        out += line;
        out += line_end;
    }
}
} // namespace

t_mess_file::t_mess_file(std::string data_file_name, std::string backup_file_name)
    : data_file_name_(std::move(data_file_name)), backup_file_name_(std::move(backup_file_name))
{
}

t_mess_load_result t_mess_file::load(std::int32_t expiry_days, t_date_time now)
{
    t_mess_load_result result;
    leading_lines_.clear();
    kept_lines_.clear();
    data_file_unread_ = false;
    if (file_presence(data_file_name_) == t_file_presence::absent)
        return result;

    const t_date_time cutoff = now - std::chrono::hours(24) * std::int64_t(expiry_days);
    // The backup is made afresh beside the old one and replaces it only once the whole data
    // file has been read, so a data file that fails halfway leaves the old backup as it was.
    t_atomic_file_writer backup_writer(backup_file_name_, false);
    t_buffered_output backup(backup_writer);
    std::string backup_problem;
    // Lines that do not go into the store, in file order; true for the bad ones.
    std::vector<std::pair<std::string, bool>> unstored;
    bool first_block = true;
    std::vector<t_list_itm> batch;

    const auto on_open = [&](std::uint64_t size)
    {
        backup_problem = backup_writer.open();
        result.list.reserve(std::size_t(size / shortest_line) + 1);
    };
    const auto consume = [&](std::string_view block)
    {
        std::string& out = backup.buffer();
        if (skip_byte_order_mark(block, first_block))
            out += utf8_byte_order_mark; // the backup is a copy of the file
        std::size_t pos = 0;
        std::string_view line;
        while (next_line(block, pos, line))
        {
            t_mess_key key;
            std::string_view rest;
            // A line as this program writes it goes to the backup as it is; any other line
            // that holds a message, with its numbers rewritten in their widths.
            const bool as_written = parse_written_mess_line(line, key, rest);
            const bool blank = !as_written && is_blank_line(line);
            std::optional<t_date_time> start;
            if (as_written || (!blank && parse_mess_line(line, key, rest)))
                start = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
            if (!start)
            {
                out += line;
                out += line_end;
                if (!blank)
                    unstored.emplace_back(line, true);
                continue;
            }
            if (as_written)
                out += line;
            else
            {
                append_key_fields(out, key);
                out += rest;
            }
            out += line_end;
            if (*start > cutoff)
                batch.emplace_back(to_utf8(mess_text(rest)), key.yr, key.mth, key.day, key.hr,
                                   key.qtr_hr);
            else
                unstored.emplace_back(line, false);
        }
        result.list.add_all(batch);
        backup.flush_if_full();
    };

    if (const std::string problem = read_in_blocks(data_file_name_, on_open, consume);
        !problem.empty())
    {
        // Nothing of a file read only in part is used: the store stays empty and the file is
        // not replaced at close (see save).
        t_mess_load_result unread;
        unread.error = "The message file " + quoted(data_file_name_) + " cannot be read (" +
                       problem + "). No messages were loaded, and the file will not be " +
                       "replaced when Horavex closes.";
        data_file_unread_ = true;
        return unread;
    }

    backup.flush();
    if (backup_problem.empty())
        backup_problem = backup_writer.commit();
    if (!backup_problem.empty())
        result.error = "The backup file " + quoted(backup_file_name_) + " could not be written (" +
                       backup_problem +
                       "). Expired messages stay in the message file until a backup can be made.";
    for (auto& [line, bad] : unstored)
    {
        if (bad)
            result.bad_lines.push_back(line);
        if (bad || !backup_problem.empty())
            kept_lines_.push_back(std::move(line));
    }
    result.bad_line_count = result.bad_lines.size();
    return result;
}

void t_mess_file::save(const t_mess_list& list)
{
    const t_file_presence presence = file_presence(data_file_name_);
    if (data_file_unread_ && presence != t_file_presence::absent)
    {
        std::vector<std::string> old_lines;
        if (const std::string problem = read_lines_holding_something(data_file_name_, old_lines);
            !problem.empty())
            throw std::runtime_error(
                "The messages were not saved: the message file " + quoted(data_file_name_) +
                " could not be read at start-up and still cannot be read (" + problem +
                "), so it is left as it is. Mend or remove it, then close Horavex again.");
        leading_lines_ = std::move(old_lines);
    }
    else if (presence == t_file_presence::something_else)
        throw std::runtime_error("The messages were not saved: " + quoted(data_file_name_) +
                                 " is not a regular file, so it is left as it is.");
    data_file_unread_ = false;

    t_atomic_file_writer writer(data_file_name_, true);
    std::string problem = writer.open();
    if (problem.empty())
    {
        t_buffered_output out(writer);
        // A kept line that begins with a byte order mark keeps it only behind a first one,
        // since reading drops the mark at the very start of the file.
        const std::vector<std::string>& first_lines =
            !leading_lines_.empty() || list.count() > 0 ? leading_lines_ : kept_lines_;
        if (!first_lines.empty() && first_lines.front().starts_with(utf8_byte_order_mark))
            out.buffer() += utf8_byte_order_mark;
        append_lines(out.buffer(), leading_lines_);
        for (const auto& item : list.items())
        {
            append_mess_line(out.buffer(), t_mess_key::of(item), item.mess);
            out.flush_if_full();
        }
        append_lines(out.buffer(), kept_lines_);
        out.flush();
        problem = writer.commit();
    }
    if (!problem.empty())
        throw std::runtime_error("The messages could not be saved to " + quoted(data_file_name_) +
                                 " (" + problem + "). The file keeps its previous contents.");
}
