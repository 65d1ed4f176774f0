// The background rewrite of the data file: see the header.
#include "messages/data_file_rewrite.h"

#include <chrono>
#include <stdexcept>
#include <string>

void rewrite_data_file(t_mess_file& file, const t_mess_journal& journal, std::int32_t expiry_days,
                       t_date_time now, std::uint64_t covered,
                       const t_atomic_file_writer::t_commit_hooks& hooks)
{
    t_mess_load_result read = file.read(expiry_days, now);
    if (!read.error.empty())
        throw std::runtime_error(read.error);
    const t_date_time cutoff = now - std::chrono::hours(24) * std::int64_t(expiry_days);
    if (const std::string problem = journal.replay_up_to(read.list, cutoff, covered);
        !problem.empty())
        throw std::runtime_error(problem);
    file.save(read.list, &hooks);
}
