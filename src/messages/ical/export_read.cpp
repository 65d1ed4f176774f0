// The export's read: see the header. The data file is read whole and parsed in chunks on
// parallel threads, as a load does; the chunks' records become the export's parts as they are.
#include "messages/ical/export_read.h"

#include "messages/parsed_lines.h"
#include "messages/t_mess_journal.h"
#include "platform/file_access.h"
#include "platform/parallel_work.h"
#include "platform/translatable.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <utility>
#include <variant>

namespace
{
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";
// The least a thread of the parse is given, as a load's: for less, starting it would cost more
// than it saves.
constexpr std::size_t least_chunk_bytes = std::size_t(512) << 10;

std::string read_problem(const std::string& path, t_file_contents& contents)
{
    const std::string problem = read_whole_file(path, contents);
    if (problem.empty())
        return problem;
    const std::string kind = not_regular_problem(path);
    return kind.empty() ? problem : kind;
}
} // namespace

t_export_read read_for_export(const std::string& data_file_name, std::int32_t expiry_days,
                              t_date_time now)
{
    t_export_read read;
    const t_date_time cutoff = now - std::chrono::hours(24) * std::int64_t(expiry_days);
    if (file_presence(data_file_name) != t_file_presence::absent)
    {
        std::vector<t_loaded_records> parts;
        {
            t_file_contents contents;
            if (const std::string problem = read_problem(data_file_name, contents);
                !problem.empty())
            {
                read.error = with_arguments(
                    translated("t_mess_file", "The message file %1 cannot be read (%2)."),
                    {"\"" + data_file_name + "\"", problem});
                return read;
            }
            std::string_view data = contents.view();
            if (data.starts_with(utf8_byte_order_mark))
                data.remove_prefix(utf8_byte_order_mark.size());
            const std::size_t chunks =
                std::clamp<std::size_t>(data.size() / least_chunk_bytes, 1, worker_count());
            std::vector<t_parsed_lines> parsed = parse_in_chunks(data, cutoff, chunks);
            parts.reserve(parsed.size());
            for (t_parsed_lines& chunk : parsed)
            {
                for (auto& [line, bad] : chunk.unstored)
                    if (bad)
                        read.bad_lines.push_back(std::move(line));
                parts.push_back(std::move(chunk.records));
            }
        }
        read.records = t_export_records(std::move(parts));
    }
    // With the changes a running or ended run has only in its journal.
    t_mess_journal(data_file_name)
        .read_changes(
            [&](const t_mess_change& change)
            {
                if (const auto* item = std::get_if<t_list_itm>(&change))
                    read.records.add(t_mess_key::of(*item), item->mess);
                else
                    read.records.remove(std::get<t_mess_key>(change));
            },
            cutoff);
    return read;
}
