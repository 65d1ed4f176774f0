// Loading the data file at start-up (backup, expiry, kept lines) and saving the store at close.
#include "messages/t_mess_file.h"

#include "messages/blk_date_time.h"
#include "messages/file_access.h"
#include "messages/mess_line.h"
#include "messages/text_encoding.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace
{
constexpr std::string_view line_end = "\r\n";
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

std::vector<std::string> lines_holding_something(std::string_view data)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    std::string_view line;
    while (next_line(data, pos, line))
        if (!is_blank_line(line))
            lines.emplace_back(line);
    return lines;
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

    std::string data;
    if (const std::string problem = read_whole_file(data_file_name_, data); !problem.empty())
    {
        data_file_unread_ = true;
        result.error = "The message file " + quoted(data_file_name_) + " cannot be read (" +
                       problem + "). No messages were loaded, and the file will not be " +
                       "replaced when Horavex closes.";
        return result;
    }

    const t_date_time cutoff = now - std::chrono::hours(24) * std::int64_t(expiry_days);
    const auto line_count = std::size_t(std::count(data.begin(), data.end(), '\n')) + 1;
    result.list.reserve(line_count);
    std::string backup;
    backup.reserve(data.size() + data.size() / 8);
    // Lines that do not go into the store, as views into data, in file order.
    struct t_unstored
    {
        std::string_view line;
        bool bad;
    };
    std::vector<t_unstored> unstored;

    std::size_t pos =
        std::string_view(data).starts_with(utf8_byte_order_mark) ? utf8_byte_order_mark.size() : 0;
    std::string_view line;
    while (next_line(data, pos, line))
    {
        t_mess_key key;
        std::string_view rest;
        std::optional<t_date_time> start;
        if (!is_blank_line(line) && parse_mess_line(line, key, rest))
            start = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        if (!start)
        {
            backup += line;
            backup += line_end;
            if (!is_blank_line(line))
                unstored.push_back({line, true});
            continue;
        }
        append_key_fields(backup, key);
        backup += rest;
        backup += line_end;
        if (*start > cutoff)
            result.list.add(
                t_list_itm(to_utf8(mess_text(rest)), key.yr, key.mth, key.day, key.hr, key.qtr_hr));
        else
            unstored.push_back({line, false});
    }

    const std::string backup_problem = write_whole_file(backup_file_name_, backup);
    if (!backup_problem.empty())
        result.error = "The backup file " + quoted(backup_file_name_) + " could not be written (" +
                       backup_problem +
                       "). Expired messages stay in the message file until a backup can be made.";
    for (const auto& [unstored_line, bad] : unstored)
    {
        if (bad)
            result.bad_lines.emplace_back(unstored_line);
        if (bad || !backup_problem.empty())
            kept_lines_.emplace_back(unstored_line);
    }
    result.bad_line_count = result.bad_lines.size();
    return result;
}

void t_mess_file::save(const t_mess_list& list)
{
    const t_file_presence presence = file_presence(data_file_name_);
    if (data_file_unread_ && presence != t_file_presence::absent)
    {
        std::string old;
        if (const std::string problem = read_whole_file(data_file_name_, old); !problem.empty())
            throw std::runtime_error(
                "The messages were not saved: the message file " + quoted(data_file_name_) +
                " could not be read at start-up and still cannot be read (" + problem +
                "), so it is left as it is. Mend or remove it, then close Horavex again.");
        leading_lines_ = lines_holding_something(old);
    }
    else if (presence == t_file_presence::something_else)
        throw std::runtime_error("The messages were not saved: " + quoted(data_file_name_) +
                                 " is not a regular file, so it is left as it is.");
    data_file_unread_ = false;

    std::size_t size = 0;
    for (const auto& item : list.items())
        size += item.mess.size() + 32;
    std::string content;
    content.reserve(size);
    append_lines(content, leading_lines_);
    for (const auto& item : list.items())
        append_mess_line(content, t_mess_key::of(item), item.mess);
    append_lines(content, kept_lines_);

    if (const std::string problem = replace_file_atomically(data_file_name_, content);
        !problem.empty())
        throw std::runtime_error("The messages could not be saved to " + quoted(data_file_name_) +
                                 " (" + problem + "). The file keeps its previous contents.");
}
