// Loading the data file at start-up (backup, expiry, kept lines) and saving the store at close.
// A load reads the whole file at once and its lines on parallel threads (the file takes less
// memory than the store made of it); a save makes its lines in parts on parallel threads and
// writes them in order (see store_lines.h).
#include "messages/t_mess_file.h"

#include "messages/blk_date_time.h"
#include "messages/mess_line.h"
#include "messages/parsed_lines.h"
#include "messages/store_lines.h"
#include "platform/file_access.h"
#include "platform/parallel_work.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/translatable.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace
{
constexpr std::string_view line_end = "\r\n";
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
// A smaller data file's backup is written on the calling thread alone.
constexpr std::size_t parallel_bytes = std::size_t(1) << 20;
// The least a thread of the parse is given: for less, starting it, and adding its chunk to the
// store on the calling thread afterwards, cost more than it saves (on a busy machine a file of
// 10 000 messages loaded in 4.8-5.9 ms in chunks of 128 KiB, in 2.2-3.1 ms whole).
constexpr std::size_t least_chunk_bytes = std::size_t(512) << 10;
constexpr const char* archive_name = "horavex.expired";
// Before this moment no block begins: a cutoff that lets nothing expire.
const t_date_time no_cutoff = t_date_time(std::chrono::milliseconds::min() / 2);

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

// Collects the lines around the store's and hands them to the writer at once.
class t_buffered_output
{
public:
    explicit t_buffered_output(t_atomic_file_writer& writer) : writer_(writer) {}
    std::string& buffer() { return buffer_; }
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
std::string read_problem(const std::string& path, t_file_contents& contents,
                         t_file_stamp* stamp = nullptr)
{
    const std::string problem = read_whole_file(path, contents, stamp);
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
    t_file_stamp stamp;
};

// The backup of a large data file, begun as soon as the file has been read: it is most often
// the file's bytes as they are, so they are written out while the lines are parsed, and put in
// place once the parse has found every line as this program writes it (else the temporary is
// dropped and the backup written from the parsed lines).
class t_early_backup
{
public:
    // behind_the_load: the load will not wait for the backup, which so gives way to the parse
    // where processors are few.
    t_early_backup(std::string backup_file_name, t_file_system& file_system, std::string_view bytes,
                   bool behind_the_load)
        : done_(std::async(
              std::launch::async,
              [this, name = std::move(backup_file_name), &file_system, bytes, behind_the_load]
              {
                  if (behind_the_load)
                      yield_to_foreground_work();
                  return write(name, file_system, bytes);
              }))
    {
    }
    t_early_backup(const t_early_backup&) = delete;
    t_early_backup& operator=(const t_early_backup&) = delete;
    // A parse that ends by an exception leaves the backup as it was.
    ~t_early_backup()
    {
        if (!decided_)
            decide(false);
        if (done_.valid())
            done_.wait();
    }

    // Whether the bytes are the backup; once.
    void decide(bool bytes_are_the_backup)
    {
        decided_ = true;
        verdict_.set_value(bytes_are_the_backup);
    }
    // After decide(true): empty, or what went wrong.
    std::string committed() { return done_.get(); }
    // After decide: the hash of the bytes, as t_atomic_file_writer::hash_of gives it, when
    // they could be written.
    std::optional<std::uint64_t> hash()
    {
        if (done_.valid())
            done_.wait();
        return hash_;
    }

private:
    std::string write(const std::string& name, t_file_system& file_system, std::string_view bytes)
    {
        t_atomic_file_writer writer(name, file_system);
        std::string problem = writer.open();
        if (problem.empty())
        {
            writer.write(bytes);
            hash_ = writer.written_hash();
        }
        if (!verdict_.get_future().get())
            return {};
        return problem.empty() ? writer.commit() : problem;
    }

    std::promise<bool> verdict_;
    bool decided_ = false;
    std::optional<std::uint64_t> hash_;
    std::future<std::string> done_;
};

// The backup of a start-up load, which may end after the load: it owns the data file's bytes
// that it is written from. The backup is made afresh beside the old one, only once the whole
// data file has been read, and replaces the old one only when it is whole: a data file that
// fails halfway leaves it as it was.
struct t_backup_job
{
    t_file_contents contents;
    bool byte_order_mark = false;
    bool from_early = false;
    // The backup's bytes in order, pointing into contents or own_pieces.
    std::vector<std::string_view> pieces;
    std::vector<std::string> own_pieces;
    std::unique_ptr<t_early_backup> early; // after contents, which it reads: ends first

    // Takes the bytes and the backup texts of the parsed lines, and tells the early backup
    // whether it holds the backup.
    void take(t_file_contents& bytes, bool mark, std::vector<t_parsed_lines>& parsed)
    {
        contents = std::move(bytes); // the parts' views stay valid: the bytes do not move
        byte_order_mark = mark;
        const bool backup_is_file = std::all_of(
            parsed.begin(), parsed.end(), [](const auto& part) { return part.backup_is_input; });
        from_early = early && backup_is_file;
        if (early)
            early->decide(backup_is_file);
        if (backup_is_file)
        {
            pieces.push_back(contents.view()); // the byte order mark too
            return;
        }
        if (byte_order_mark)
            pieces.push_back(utf8_byte_order_mark); // the backup is a copy of the file
        own_pieces.reserve(parsed.size());          // so that the views of the pieces stay valid
        for (auto& part : parsed)
            if (part.backup_is_input)
                pieces.push_back(part.lines);
            else
            {
                own_pieces.push_back(std::move(part.backup));
                pieces.push_back(own_pieces.back());
            }
    }

    t_backup_outcome write(const std::string& name, t_file_system& file_system)
    {
        t_backup_outcome outcome;
        if (from_early)
            outcome.problem = early->committed();
        else
        {
            t_atomic_file_writer writer(name, file_system);
            outcome.problem = writer.open();
            if (outcome.problem.empty())
            {
                for (const std::string_view piece : pieces)
                    writer.write(piece);
                outcome.problem = writer.commit();
            }
        }
        const auto early_hash = early ? early->hash() : std::nullopt;
        outcome.hash = early_hash ? *early_hash : t_atomic_file_writer::hash_of(contents.view());
        return outcome;
    }
};

// Parses what read.contents holds; nothing expires before cutoff.
void parse_data_file(t_read_data_file& read, t_date_time cutoff)
{
    std::string_view data = read.contents.view();
    read.byte_order_mark = data.starts_with(utf8_byte_order_mark);
    if (read.byte_order_mark)
        data.remove_prefix(utf8_byte_order_mark.size());
    read.large = data.size() >= parallel_bytes;
    const std::size_t chunks =
        std::clamp<std::size_t>(data.size() / least_chunk_bytes, 1, worker_count());
    read.parsed = parse_in_chunks(data, cutoff, chunks);
}

t_date_time cutoff_of(std::int32_t expiry_days, t_date_time now)
{
    return now - std::chrono::hours(24) * std::int64_t(expiry_days);
}

// Reads and parses the data file (which must exist); empty, or why it cannot be read.
std::string read_data_file(const std::string& path, std::int32_t expiry_days, t_date_time now,
                           t_read_data_file& read)
{
    if (std::string problem = read_problem(path, read.contents, &read.stamp); !problem.empty())
        return problem;
    parse_data_file(read, cutoff_of(expiry_days, now));
    return {};
}

std::size_t expired_count_of(const std::vector<t_parsed_lines>& parsed)
{
    std::size_t count = 0;
    for (const auto& part : parsed)
        for (const auto& [line, bad] : part.unstored)
            count += bad ? 0 : 1;
    return count;
}

std::size_t record_count_of(const std::vector<t_parsed_lines>& parsed)
{
    std::size_t count = 0;
    for (const auto& part : parsed)
        count += part.records.size();
    return count;
}

// The local moment of a file's last change.
t_date_time local_moment_of(const t_file_stamp& stamp)
{
    const std::time_t seconds = std::time_t(stamp.changed_seconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return {};
    try
    {
        return encode_date_time({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                 local.tm_hour, local.tm_min,
                                 local.tm_sec > 59 ? 59 : local.tm_sec});
    }
    catch (const t_date_error&)
    {
        return {};
    }
}

// The folder of a file name, "." for a bare name.
std::string folder_of(const std::string& file_name)
{
    const std::string folder = std::filesystem::path(file_name).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool is_absent(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Whether this user may not write to the file (which exists): it has no write permission for
// them, whoever they are (even root, who the system would let write, is held to the bits).
bool is_read_only(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if (st.st_uid == ::geteuid())
        return (st.st_mode & S_IWUSR) == 0;
    return ::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0;
}

template <typename t_record> std::string line_of(const t_record& item)
{
    std::string line;
    append_mess_line(line, t_mess_key::of(item), item.mess);
    return line;
}

// How the store's records and a new file's records differ, as a user would count it: what the
// new file holds that the store did not, and what it lacks of the store's records that came
// from the file (not those added since).
t_outside_change compare_with_outside(const t_mess_list& before,
                                      const std::vector<t_parsed_lines>& parsed,
                                      const std::vector<t_mess_change>& unsaved)
{
    t_outside_change change;
    change.found = true;
    std::unordered_map<std::string, std::size_t> ours;
    for (const auto& item : before.items())
        ++ours[line_of(item)];
    // A record of a key emptied here since the last save was most likely ours.
    std::vector<t_mess_key> emptied;
    for (const auto& c : unsaved)
        if (const auto* key = std::get_if<t_mess_key>(&c))
            emptied.push_back(*key);
    for (const auto& part : parsed)
        for (std::size_t r = 0; r < part.records.size(); ++r)
        {
            const t_stored_mess item = part.records[r];
            auto it = ours.find(line_of(item));
            if (it != ours.end() && it->second > 0)
                --it->second;
            else if (std::find(emptied.begin(), emptied.end(), t_mess_key::of(item)) ==
                     emptied.end())
                ++change.came_in;
        }
    for (const auto& c : unsaved)
        if (const auto* item = std::get_if<t_list_itm>(&c))
            if (auto it = ours.find(line_of(*item)); it != ours.end() && it->second > 0)
                --it->second;
    for (const auto& [line, count] : ours)
        change.went += count;
    return change;
}

// Moves the records of the parsed lines into list, in file order.
void add_records(t_mess_list& list, std::vector<t_parsed_lines>& parsed)
{
    std::vector<t_loaded_records> records;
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

std::string t_mess_file::archive_file_name() const
{
    return (std::filesystem::path(data_file_name_).parent_path() / archive_name).string();
}

t_mess_file::~t_mess_file()
{
    try
    {
        finish_backup();
    }
    catch (...)
    {
        // nothing is left to tell it to
    }
}

void t_mess_file::finish_backup()
{
    std::lock_guard lock(backup_->mutex);
    if (!backup_->running.valid())
        return;
    const t_backup_outcome outcome = backup_->running.get();
    known_hash_ = outcome.hash;
    if (!outcome.problem.empty())
        backup_->problem = backup_problem_text(outcome.problem);
}

std::string t_mess_file::backup_problem()
{
    finish_backup();
    std::lock_guard lock(backup_->mutex);
    return backup_->problem;
}

std::string t_mess_file::backup_problem_text(const std::string& problem) const
{
    return with_arguments(translated("t_mess_file",
                                     "The backup file %1 could not be written (%2). Expired "
                                     "messages stay in the message file until a backup can be "
                                     "made."),
                          {::quoted(backup_file_name_), problem});
}

t_mess_load_result t_mess_file::load(std::int32_t expiry_days, t_date_time now,
                                     const t_expiry_confirm& confirm, t_backup_timing backup_timing)
{
    finish_backup(); // of an earlier load
    {
        std::lock_guard lock(backup_->mutex);
        backup_->problem.clear();
    }
    t_mess_load_result result;
    leading_lines_.clear();
    kept_lines_.clear();
    data_file_unread_ = false;
    known_ = false;
    if (file_presence(data_file_name_) == t_file_presence::absent)
    {
        known_ = true;
        known_stamp_ = {};
        return result;
    }

    t_read_data_file read;
    if (const std::string problem = read_problem(data_file_name_, read.contents, &read.stamp);
        !problem.empty())
    {
        // Nothing of a file read only in part is used: the store stays empty and the file is
        // not replaced at close (see save).
        result.error = with_arguments(
            translated("t_mess_file", "The message file %1 cannot be read (%2). No messages were "
                                      "loaded, and the file will not be replaced when Horavex "
                                      "closes."),
            {::quoted(data_file_name_), problem});
        data_file_unread_ = true;
        return result;
    }
    auto job = std::make_unique<t_backup_job>(); // after read: its early backup ends first
    if (read.contents.size >= parallel_bytes)
        job->early =
            std::make_unique<t_early_backup>(backup_file_name_, *file_system_, read.contents.view(),
                                             backup_timing == t_backup_timing::in_background);
    parse_data_file(read, cutoff_of(expiry_days, now));
    known_ = true;
    known_stamp_ = read.stamp;

    // An expiry that looks like a mistake is asked about before anything is written, and a
    // clock that has gone back since the last save is told even when nothing expires now.
    if (confirm)
    {
        t_expiry_check check;
        check.expiring = expired_count_of(read.parsed);
        check.messages = check.expiring + record_count_of(read.parsed);
        check.now = now;
        check.last_saved = local_moment_of(read.stamp);
        check.clock_behind = now < check.last_saved - std::chrono::hours(24);
        check.archive_file_name = archive_file_name();
        const bool doubtful =
            check.expiring > 0 && (check.clock_behind || 2 * check.expiring > check.messages);
        if ((doubtful || check.clock_behind) && !confirm(check) && check.expiring > 0)
            parse_data_file(read, no_cutoff);
    }
    std::vector<t_parsed_lines>& parsed = read.parsed;
    job->take(read.contents, read.byte_order_mark, parsed);
    const std::size_t expired = expired_count_of(parsed);

    std::string backup_failure;
    if (backup_timing == t_backup_timing::in_background && expired == 0)
    {
        // Nothing leaves the data file at this start-up: the records go into the store while
        // the backup is finished, and the saves wait for it.
        {
            std::lock_guard lock(backup_->mutex);
            backup_->running =
                std::async(std::launch::async,
                           [job = std::move(job), name = backup_file_name_, fs = file_system_]
                           {
                               yield_to_foreground_work();
                               return job->write(name, *fs);
                           });
        }
        add_records(result.list, parsed);
    }
    else
    {
        // The backup of a large file is written while the records go into the store.
        auto backup_written = std::async(
            read.large ? std::launch::async | std::launch::deferred : std::launch::deferred,
            [&] { return job->write(backup_file_name_, *file_system_); });
        add_records(result.list, parsed);
        const t_backup_outcome outcome = backup_written.get();
        known_hash_ = outcome.hash;
        backup_failure = outcome.problem;
    }

    if (!backup_failure.empty())
        result.error = backup_problem_text(backup_failure);
    // The expired lines leave the data file only once the archive holds them.
    std::string archive_problem;
    if (backup_failure.empty() && expired > 0)
        archive_problem = write_archive(parsed);
    if (!archive_problem.empty())
        result.error = with_arguments(
            translated("t_mess_file", "The expired messages could not be added to %1 (%2). They "
                                      "stay in the message file until they can be."),
            {::quoted(archive_file_name()), archive_problem});
    const bool keep_expired = !backup_failure.empty() || !archive_problem.empty();
    if (!keep_expired && expired > 0)
    {
        result.expired_count = expired;
        result.archive_file_name = archive_file_name();
    }
    for (auto& part : parsed)
        for (auto& [line, bad] : part.unstored)
        {
            if (bad)
                result.bad_lines.push_back(line);
            if (bad || keep_expired)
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
                           {::quoted(data_file_name_), problem});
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

// The archive is rewritten whole with the new lines at its end, so that it is never left half
// written; lines it holds already stay as they are. An expired line that the archive holds
// already (the data file was not written since the start that archived it) is not added again.
std::string t_mess_file::write_archive(const std::vector<t_parsed_lines>& parsed) const
{
    const std::string name = archive_file_name();
    std::string bytes;
    if (!is_absent(name))
        if (std::string problem = read_regular_file(name, bytes); !problem.empty())
        {
            const std::string kind = not_regular_problem(name);
            return kind.empty() ? problem : kind;
        }
    std::unordered_map<std::string_view, std::size_t> archived;
    {
        const std::string_view old = bytes;
        std::size_t pos = 0;
        std::string_view line;
        while (next_line(old, pos, line))
            ++archived[line];
    }
    std::string added;
    for (const auto& part : parsed)
        for (const auto& [line, bad] : part.unstored)
        {
            if (bad)
                continue;
            if (auto it = archived.find(line); it != archived.end() && it->second > 0)
            {
                --it->second;
                continue;
            }
            added += line;
            added += line_end;
        }
    if (added.empty())
        return {};
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += line_end;
    bytes += added;
    return replace_file(name, bytes, *file_system_);
}

bool t_mess_file::unchanged_since_known() const
{
    return known_ && known_stamp_.present && file_stamp_of(data_file_name_) == known_stamp_;
}

bool t_mess_file::changed_since_known(t_file_contents& contents)
{
    if (!known_)
        return false;
    const t_file_stamp now = file_stamp_of(data_file_name_);
    if (!now.present || now == known_stamp_)
        return false; // a file that has gone is written again where it was
    t_file_stamp stamp;
    if (!read_problem(data_file_name_, contents, &stamp).empty())
        return false; // save says why it cannot be replaced, if it cannot
    if (t_atomic_file_writer::hash_of(contents.view()) == known_hash_)
    {
        known_stamp_ = stamp; // touched or copied, but the same bytes
        return false;
    }
    return true;
}

t_outside_change
t_mess_file::save_keeping_outside_changes(t_mess_list& list,
                                          const std::vector<t_mess_change>& unsaved,
                                          const t_atomic_file_writer::t_commit_hooks* hooks)
{
    finish_backup(); // the file is not replaced before its backup is whole, and its hash known
    t_outside_change change;
    t_read_data_file read;
    if (changed_since_known(read.contents))
    {
        // Nothing expires here: expiry belongs to the start-up.
        parse_data_file(read, no_cutoff);
        change = compare_with_outside(list, read.parsed, unsaved);
        t_mess_list merged;
        add_records(merged, read.parsed);
        for (const auto& c : unsaved)
            apply_change(merged, c);
        leading_lines_.clear();
        kept_lines_.clear();
        for (auto& part : read.parsed)
            for (auto& [line, bad] : part.unstored)
                kept_lines_.push_back(std::move(line));
        list = std::move(merged);
    }
    save(list, hooks);
    return change;
}

void t_mess_file::save(const t_mess_list& list, const t_atomic_file_writer::t_commit_hooks* hooks)
{
    finish_backup(); // the file is not replaced before its backup is whole
    // A folder removed while the program runs is made again.
    if (const std::string folder = folder_of(data_file_name_); is_absent(folder))
        if (const std::string problem = make_missing_folders(folder); !problem.empty())
            throw std::runtime_error(with_arguments(
                translated("t_mess_file",
                           "The messages could not be saved to %1 (%2). No message file was "
                           "written."),
                {::quoted(data_file_name_), problem}));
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
                {::quoted(data_file_name_), problem}));
        leading_lines_ = std::move(old_lines);
    }
    else if (presence == t_file_presence::something_else)
        throw std::runtime_error(
            with_arguments(translated("t_mess_file", "The messages were not saved: %1 is not a "
                                                     "regular file, so it is left as it is."),
                           {::quoted(data_file_name_)}));
    else if (presence == t_file_presence::broken_link)
        throw std::runtime_error(with_arguments(
            translated("t_mess_file", "The messages were not saved: %1 is a symbolic link to a "
                                      "missing file, so it is left as it is."),
            {::quoted(data_file_name_)}));
    else if (presence == t_file_presence::regular_file && is_read_only(data_file_name_))
        throw std::runtime_error(with_arguments(
            translated("t_mess_file",
                       "The messages were not saved: %1 is read-only, so it is left as it is. "
                       "Make it writable to keep the messages of this session."),
            {::quoted(data_file_name_)}));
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
        out.flush();
        write_store_lines(list, [&](std::string_view bytes) { writer.write(bytes); });
        append_lines(out.buffer(), kept_lines_);
        out.flush();
        problem = hooks ? writer.commit(*hooks) : writer.commit();
    }
    if (!problem.empty())
    {
        if (presence == t_file_presence::absent)
            throw std::runtime_error(with_arguments(
                translated("t_mess_file", "The messages could not be saved to %1 (%2). No message "
                                          "file was written."),
                {::quoted(data_file_name_), problem}));
        throw std::runtime_error(with_arguments(
            translated("t_mess_file", "The messages could not be saved to %1 (%2). The file keeps "
                                      "its previous contents."),
            {::quoted(data_file_name_), problem}));
    }
    known_ = true;
    known_stamp_ = writer.written_stamp();
    known_hash_ = writer.written_hash();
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
        write_store_lines(list, [&](std::string_view bytes) { writer.write(bytes); });
        problem = writer.commit();
    }
    if (!problem.empty())
        throw std::runtime_error(with_arguments(
            translated("t_mess_file",
                       "The messages entered in this session could not be written to %1 (%2)."),
            {::quoted(name), problem}));
    return name;
}
