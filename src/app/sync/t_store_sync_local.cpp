// The store's side of the command line's sync: see the header.
#include "app/sync/t_store_sync_local.h"

#include "messages/mess_entry.h"
#include "messages/sync_store.h"

#include <exception>

// Applies a sync's changes straight to the message list and writes them to the log. apply makes
// each change in turn; sync_log_lines, which the window's sync uses too, then turns the conflicts
// and after them the changes that succeeded into one text, joined by CRLF with none at the end,
// and empty when there is nothing to tell. A change without its place in done counts as not made.
std::string sync_log_lines(const std::vector<t_local_op>& changes, const std::vector<bool>& done,
                           const std::vector<t_sync_conflict>& conflicts, t_date_time now,
                           const t_locale_info& locale)
{
    std::string lines;
    const auto add = [&](const t_mess_key& key, const std::string& text)
    { lines += (lines.empty() ? "" : "\r\n") + format_log_line(now, locale, key, text); };
    for (const t_sync_conflict& c : conflicts)
    {
        add(c.key, c.mine);
        add(c.key, c.theirs);
    }
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (i < done.size() && done[i])
            add(changes[i].key, changes[i].text);
    return lines;
}

t_store_sync_local::t_store_sync_local(t_mess_list& list, std::string log_file_name,
                                       t_date_time now, t_locale_info locale)
    : list_(list), log_file_name_(std::move(log_file_name)), now_(now), locale_(std::move(locale))
{
}

t_local_texts t_store_sync_local::texts()
{
    return shown_texts(list_);
}

std::vector<bool> t_store_sync_local::apply(const std::vector<t_local_op>& changes,
                                            const std::vector<t_sync_conflict>& conflicts)
{
    std::vector<bool> done;
    done.reserve(changes.size());
    for (const t_local_op& change : changes)
    {
        // done keeps the order and length of changes, so the caller matches the two by index.
        // changed_ adds up over several calls.
        done.push_back(apply_sync_change(list_, change));
        changed_ += done.back() ? 1 : 0;
    }
    const std::string lines = sync_log_lines(changes, done, conflicts, now_, locale_);
    if (!lines.empty() && !log_file_name_.empty())
    {
        try
        {
            append_log_line(log_file_name_, lines);
        }
        catch (const std::exception& e)
        {
            // The store has the changes by now, so a log that cannot be written is only noted and
            // done is still returned.
            log_problem_ = e.what();
        }
    }
    return done;
}
