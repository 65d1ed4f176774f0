// The background rewrite of the data file: see the header.
#include "messages/data_file_rewrite.h"

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <unistd.h>

namespace
{
// Nothing expires in a rewrite: every message of the file counts (expiry belongs to the start).
constexpr std::int32_t keep_every_day = std::numeric_limits<std::int32_t>::max();
const t_date_time any_moment = encode_date(2000, 1, 1);
} // namespace

std::string data_file_base_name(const std::string& data_file_name)
{
    const std::filesystem::path path(data_file_name);
    return (path.parent_path() / ("." + path.filename().string() + ".base")).string();
}

void keep_data_file_base(const std::string& data_file_name)
{
    const std::string base = data_file_base_name(data_file_name);
    ::unlink(base.c_str());
    [[maybe_unused]] const int linked = ::link(data_file_name.c_str(), base.c_str());
}

void forget_data_file_base(const std::string& data_file_name)
{
    ::unlink(data_file_base_name(data_file_name).c_str());
}

t_outside_change rewrite_data_file(t_mess_file& file, const t_mess_journal& journal,
                                   std::uint64_t covered,
                                   const t_atomic_file_writer::t_commit_hooks& hooks,
                                   t_mess_list& store)
{
    std::vector<t_mess_change> changes;
    if (const std::string problem = journal.changes_up_to(covered, changes); !problem.empty())
        throw std::runtime_error(problem);
    // The store as last written here: the data file itself, unless another program changed it
    // (then its second name still leads to that file, when there is one).
    const std::string base = data_file_base_name(file.data_file_name());
    const bool outside = file.stamp_changed() && std::filesystem::exists(base);
    t_mess_load_result read = t_mess_file(outside ? base : file.data_file_name(), std::string())
                                  .read(keep_every_day, any_moment);
    if (!read.error.empty())
        throw std::runtime_error(read.error);
    store = std::move(read.list);
    for (const t_mess_change& change : changes)
        apply_change(store, change);
    const t_outside_change change = file.save_keeping_outside_changes(store, changes, &hooks);
    keep_data_file_base(file.data_file_name());
    return change;
}
