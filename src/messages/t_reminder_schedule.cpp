// The due moments of the messages and the reminders given so far.
#include "messages/t_reminder_schedule.h"

#include "messages/blk_date_time.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace
{
constexpr auto day_reminder_time = std::chrono::hours(8);

std::string key_text(const t_mess_key& k)
{
    return std::to_string(k.yr) + ' ' + std::to_string(k.mth) + ' ' + std::to_string(k.day) + ' ' +
           std::to_string(k.hr) + ' ' + std::to_string(k.qtr_hr);
}
} // namespace

std::optional<t_date_time> t_reminder_schedule::moment_of(const t_mess_key& key)
{
    if (key.yr == -1 || key.mth == -1 || key.day == -1)
        return std::nullopt;
    const auto start = try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr);
    if (!start)
        return std::nullopt;
    if (key.hr == -1)
        return key.qtr_hr == -1 ? std::optional(*start + day_reminder_time) : std::nullopt;
    return start;
}

std::vector<t_reminder> t_reminder_schedule::due(const t_mess_list& list, t_date_time now)
{
    std::vector<t_reminder> reminders;
    std::unordered_set<t_mess_key, t_mess_key_hash> seen;
    for (const auto& item : list.items())
    {
        const t_mess_key key = t_mess_key::of(item);
        const auto moment = moment_of(key);
        if (!moment || *moment <= checked_until_ || *moment > now || !seen.insert(key).second)
            continue;
        bool below = false;
        std::string mess;
        list.find_mess(key.yr, key.mth, key.day, key.hr, key.qtr_hr, below, mess);
        if (given_.emplace(key_text(key), mess).second)
            reminders.push_back({key, mess, *moment});
    }
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const t_reminder& a, const t_reminder& b) { return a.moment < b.moment; });
    checked_until_ = std::max(checked_until_, now);
    return reminders;
}

std::optional<t_date_time> t_reminder_schedule::next_after(const t_mess_list& list,
                                                           t_date_time now) const
{
    std::optional<t_date_time> next;
    for (const auto& item : list.items())
        if (const auto moment = moment_of(t_mess_key::of(item));
            moment && *moment > now && (!next || *moment < *next))
            next = moment;
    return next;
}
