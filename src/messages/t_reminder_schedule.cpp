// The due moments of the messages and the reminders given so far.
#include "messages/t_reminder_schedule.h"

#include "messages/blk_date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <unordered_set>

namespace
{
constexpr auto day_reminder_time = std::chrono::hours(8);

// A day as one number that sorts as the days do, for a real date's year, month and day.
std::int64_t day_number(std::int64_t yr, std::int64_t mth, std::int64_t day)
{
    return (yr * 16 + mth) * 64 + day;
}

std::int64_t day_number_of(t_date_time moment)
{
    const t_date_parts parts = decode_date_time(moment);
    return day_number(parts.year, parts.month, parts.day);
}

// Whether a record's block can be due in (after, until], judged by its day alone: a block on a
// day before after's is due by the end of that day, and one on a day after until's from its
// start. This spares working out the moment of almost every record of a large store. A key that
// names no real date may pass; its moment is empty.
bool may_be_due_between(const t_stored_mess& item, std::int64_t after_day, std::int64_t until_day)
{
    const std::int64_t day = day_number(item.yr, item.mth, item.day);
    return day >= after_day && day <= until_day;
}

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
    std::optional<t_date_time> next;
    return due(list, now, next);
}

std::vector<t_reminder> t_reminder_schedule::due(const t_mess_list& list, t_date_time now,
                                                 std::optional<t_date_time>& next)
{
    std::vector<t_reminder> reminders;
    std::unordered_set<t_mess_key, t_mess_key_hash> seen;
    const std::int64_t after_day = day_number_of(checked_until_), until_day = day_number_of(now);
    std::int64_t next_day = std::numeric_limits<std::int64_t>::max(); // the day of next
    next.reset();
    for (const auto& item : list.items())
    {
        const bool may_be_next = may_be_due_between(item, until_day, next_day);
        if (!may_be_next && !may_be_due_between(item, after_day, until_day))
            continue;
        const t_mess_key key = t_mess_key::of(item);
        const auto moment = moment_of(key);
        if (!moment)
            continue;
        if (*moment > now)
        {
            if (may_be_next && (!next || *moment < *next))
            {
                next = moment;
                next_day = day_number_of(*next);
            }
            continue;
        }
        if (*moment <= checked_until_ || !seen.insert(key).second)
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
    const std::int64_t after_day = day_number_of(now);
    std::int64_t until_day = std::numeric_limits<std::int64_t>::max(); // the day of next
    for (const auto& item : list.items())
    {
        if (!may_be_due_between(item, after_day, until_day))
            continue;
        if (const auto moment = moment_of(t_mess_key::of(item));
            moment && *moment > now && (!next || *moment < *next))
        {
            next = moment;
            until_day = day_number_of(*next);
        }
    }
    return next;
}
