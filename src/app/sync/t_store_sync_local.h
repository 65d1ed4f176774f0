// The store's side of a sync run where the store is at hand on the sync's own thread (the
// command line's sync): the changes go into the store, each into the log as an entry.
#pragma once

#include "messages/t_mess_list.h"
#include "messages/t_sync_local.h"
#include "platform/t_date_time.h"
#include "platform/t_locale_info.h"

#include <string>

class t_store_sync_local : public t_sync_local
{
public:
    t_store_sync_local(t_mess_list& list, std::string log_file_name, t_date_time now,
                       t_locale_info locale);

    t_local_texts texts() override;
    std::vector<bool> apply(const std::vector<t_local_op>& changes,
                            const std::vector<t_sync_conflict>& conflicts) override;

    // How many changes were made, and the log's failure if it could not be written.
    std::size_t changed() const { return changed_; }
    const std::string& log_problem() const { return log_problem_; }

private:
    t_mess_list& list_;
    std::string log_file_name_;
    t_date_time now_;
    t_locale_info locale_;
    std::size_t changed_ = 0;
    std::string log_problem_;
};

// The log lines of the changes made (those done[i] holds) and of the conflicts: each change
// as the entry it is; a conflict also with both texts.
std::string sync_log_lines(const std::vector<t_local_op>& changes, const std::vector<bool>& done,
                           const std::vector<t_sync_conflict>& conflicts, t_date_time now,
                           const t_locale_info& locale);
