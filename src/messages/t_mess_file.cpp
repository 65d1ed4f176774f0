// Loading the data file at start-up (backup, expiry, kept lines) and saving the store at close.
// A load reads the whole file at once and its lines on parallel threads (the file takes less
// memory than the store made of it); a save streams through a buffer of about a megabyte.
#include "messages/t_mess_file.h"

#include "messages/blk_date_time.h"
#include "messages/mess_line.h"
#include "messages/parsed_lines.h"
#include "platform/file_access.h"
#include "platform/parallel_work.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/translatable.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace
{
constexpr std::string_view line_end = "\r\n";
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
constexpr std::size_t flush_size = std::size_t(1) << 20;
// A smaller data file is read on the calling thread alone.
constexpr std::size_t parallel_bytes = std::size_t(1) << 20;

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
    const std::string problem = read_in_blocks(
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
    if (problem.empty())
        return problem;
    const std::string kind = not_regular_problem(path);
    return kind.empty() ? problem : kind;
}

// Reads the whole file; empty, or why it cannot be read (a link to a missing file is named so).
std::string read_problem(const std::string& path, t_file_contents& contents)
{
    const std::string problem = read_whole_file(path, contents);
    if (problem.empty())
        return problem;
    const std::string kind = not_regular_problem(path);
    return kind.empty() ? problem : kind;
}

// The data file's bytes and its lines read from them (which point into the bytes).
struct t_read_data_file
{
    t_file_contents contents;
    bool byte_order_mark = false;
    bool large = false; // read on parallel threads
    std::vector<t_parsed_lines> parsed;
};

// Reads and parses the data file (which must exist); empty, or why it cannot be read.
std::string read_data_file(const std::string& path, std::int32_t expiry_days, t_date_time now,
                           t_read_data_file& read)
{
    if (std::string problem = read_problem(path, read.contents); !problem.empty())
        return problem;
    std::string_view data = read.contents.view();
    read.byte_order_mark = data.starts_with(utf8_byte_order_mark);
    if (read.byte_order_mark)
        data.remove_prefix(utf8_byte_order_mark.size());
    const t_date_time cutoff = now - std::chrono::hours(24) * std::int64_t(expiry_days);
    read.large = data.size() >= parallel_bytes;
    read.parsed = parse_in_chunks(data, cutoff, read.large ? worker_count() : 1);
    return {};
}

// Moves the records of the parsed lines into list, in file order.
void add_records(t_mess_list& list, std::vector<t_parsed_lines>& parsed)
{
    std::vector<std::vector<t_list_itm>> records;
    records.reserve(parsed.size());
    for (auto& part : parsed)
        records.push_back(std::move(part.records));
    list.add_all(records);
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

t_mess_file::t_mess_file(std::string data_file_name, std::string backup_file_name,
                         t_file_system& file_system)
    : data_file_name_(std::move(data_file_name)), backup_file_name_(std::move(backup_file_name)),
      file_system_(&file_system)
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

    t_read_data_file read;
    if (const std::string problem = read_data_file(data_file_name_, expiry_days, now, read);
        !problem.empty())
    {
        // Nothing of a file read only in part is used: the store stays empty and the file is
        // not replaced at close (see save).
        result.error = with_arguments(
            translated("t_mess_file", "The message file %1 cannot be read (%2). No messages were "
                                      "loaded, and the file will not be replaced when Horavex "
                                      "closes."),
            {quoted(data_file_name_), problem});
        data_file_unread_ = true;
        return result;
    }
    std::vector<t_parsed_lines>& parsed = read.parsed;

    // The backup of a large file is written while the records go into the store.
    auto backup_written =
        std::async(read.large ? std::launch::async | std::launch::deferred : std::launch::deferred,
                   [&] { return write_backup(read.byte_order_mark, parsed); });
    add_records(result.list, parsed);
    const std::string backup_problem = backup_written.get();

    if (!backup_problem.empty())
        result.error = with_arguments(
            translated("t_mess_file", "The backup file %1 could not be written (%2). Expired "
                                      "messages stay in the message file until a backup can be "
                                      "made."),
            {quoted(backup_file_name_), backup_problem});
    for (auto& part : parsed)
        for (auto& [line, bad] : part.unstored)
        {
            if (bad)
                result.bad_lines.push_back(line);
            if (bad || !backup_problem.empty())
                kept_lines_.push_back(std::move(line));
        }
    result.bad_line_count = result.bad_lines.size();
    return result;
}

t_mess_load_result t_mess_file::read(std::int32_t expiry_days, t_date_time now) const
{
    t_mess_load_result result;
    if (file_presence(data_file_name_) == t_file_presence::absent)
        return result;
    t_read_data_file read;
    if (const std::string problem = read_data_file(data_file_name_, expiry_days, now, read);
        !problem.empty())
    {
        result.error =
            with_arguments(translated("t_mess_file", "The message file %1 cannot be read (%2)."),
                           {quoted(data_file_name_), problem});
        return result;
    }
    add_records(result.list, read.parsed);
    for (const auto& part : read.parsed)
        for (const auto& [line, bad] : part.unstored)
            if (bad)
                result.bad_lines.push_back(line);
    result.bad_line_count = result.bad_lines.size();
    return result;
}

// The backup is made afresh beside the old one, only once the whole data file has been read, and
// replaces the old one only when it is whole: a data file that fails halfway leaves it as it was.
std::string t_mess_file::write_backup(bool byte_order_mark,
                                      const std::vector<t_parsed_lines>& parsed) const
{
    t_atomic_file_writer writer(backup_file_name_, *file_system_);
    if (std::string problem = writer.open(); !problem.empty())
        return problem;
    if (byte_order_mark)
        writer.write(utf8_byte_order_mark); // the backup is a copy of the file
    for (const auto& part : parsed)
        writer.write(part.backup_text());
    return writer.commit();
}

void t_mess_file::save(const t_mess_list& list, const t_atomic_file_writer::t_commit_hooks* hooks)
{
    const t_file_presence presence = file_presence(data_file_name_);
    if (data_file_unread_ && presence != t_file_presence::absent)
    {
        std::vector<std::string> old_lines;
        if (const std::string problem = read_lines_holding_something(data_file_name_, old_lines);
            !problem.empty())
            throw std::runtime_error(with_arguments(
                translated("t_mess_file",
                           "The messages were not saved: the message file %1 could not be read at "
                           "start-up and still cannot be read (%2), so it is left as it is. Mend "
                           "or remove it, then close Horavex again."),
                {quoted(data_file_name_), problem}));
        leading_lines_ = std::move(old_lines);
    }
    else if (presence == t_file_presence::something_else)
        throw std::runtime_error(
            with_arguments(translated("t_mess_file", "The messages were not saved: %1 is not a "
                                                     "regular file, so it is left as it is."),
                           {quoted(data_file_name_)}));
    else if (presence == t_file_presence::broken_link)
        throw std::runtime_error(with_arguments(
            translated("t_mess_file", "The messages were not saved: %1 is a symbolic link to a "
                                      "missing file, so it is left as it is."),
            {quoted(data_file_name_)}));
    data_file_unread_ = false;

    t_atomic_file_writer writer(data_file_name_, *file_system_);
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
        problem = hooks ? writer.commit(*hooks) : writer.commit();
    }
    if (!problem.empty())
        throw std::runtime_error(with_arguments(
            translated("t_mess_file", "The messages could not be saved to %1 (%2). The file keeps "
                                      "its previous contents."),
            {quoted(data_file_name_), problem}));
}

std::string t_mess_file::save_recovery(const t_mess_list& list, t_date_time now) const
{
    const t_date_parts p = decode_date_time(now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".recovered-%04d%02d%02d-%02d%02d%02d", p.year, p.month,
                  p.day, p.hour, p.minute, p.second);
    const std::string name = data_file_name_ + stamp;
    t_atomic_file_writer writer(name, *file_system_);
    std::string problem = writer.open();
    if (problem.empty())
    {
        t_buffered_output out(writer);
        for (const auto& item : list.items())
        {
            append_mess_line(out.buffer(), t_mess_key::of(item), item.mess);
            out.flush_if_full();
        }
        out.flush();
        problem = writer.commit();
    }
    if (!problem.empty())
        throw std::runtime_error(with_arguments(
            translated("t_mess_file",
                       "The messages entered in this session could not be written to %1 (%2)."),
            {quoted(name), problem}));
    return name;
}
