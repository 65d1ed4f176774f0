// The background rewrite of the data file: see the header.
#include "messages/data_file_rewrite.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace
{
// Nothing expires in a rewrite: every message of the file counts (expiry belongs to the start).
constexpr std::int32_t keep_every_day = std::numeric_limits<std::int32_t>::max();
} // namespace

t_outside_change rewrite_data_file(t_mess_file& file, const t_mess_journal& journal,
                                   std::uint64_t covered,
                                   const t_atomic_file_writer::t_commit_hooks& hooks,
                                   t_mess_list& store)
{
    std::vector<t_mess_change> changes;
    if (const std::string problem = journal.changes_up_to(covered, changes); !problem.empty())
        throw std::runtime_error(problem);
    t_mess_load_result read = file.read(keep_every_day, encode_date(2000, 1, 1));
    if (!read.error.empty())
        throw std::runtime_error(read.error);
    store = std::move(read.list);
    for (const t_mess_change& change : changes)
        apply_change(store, change);
    return file.save_keeping_outside_changes(store, changes, &hooks);
}
