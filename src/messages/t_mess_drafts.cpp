// The drafts of the edit line: see the header.
#include "messages/t_mess_drafts.h"

#include "messages/blk_date_time.h"
#include "platform/t_profile_file.h"

#include <charconv>
#include <cstdio>

namespace
{
// Reads a number of exactly `digits` digits at text[at], moving at past it.
bool number(const std::string& text, std::size_t& at, std::size_t digits, std::int32_t& value)
{
    // Length and characters are checked before anything is written, so a failure leaves at and
    // value as they were. The digit check also keeps out a minus sign, which from_chars would
    // accept.
    if (at + digits > text.size())
        return false;
    for (std::size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    std::from_chars(text.data() + at, text.data() + at + digits, value);
    at += digits;
    return true;
}

// Steps past c only when it stands at text[at]; otherwise at stays put.
bool separator(const std::string& text, std::size_t& at, char c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}
} // namespace

void t_mess_drafts::keep(const t_mess_key& key, const std::string& text)
{
    // An empty text is never stored, so clearing the line removes the key's draft.
    if (text.empty())
        drafts_.erase(key);
    else
        drafts_[key] = text;
}

void t_mess_drafts::drop(const t_mess_key& key)
{
    drafts_.erase(key);
}

// The pointer leads into drafts_, so dropping that key or calling read ends its validity.
const std::string* t_mess_drafts::find(const t_mess_key& key) const
{
    const auto found = drafts_.find(key);
    return found == drafts_.end() ? nullptr : &found->second;
}

std::string t_mess_drafts::key_text(const t_mess_key& key)
{
    char buffer[64];
    // The first negative component ends the name: year 2024, month 3 and day -1 give "2024-03".
    // key_of reads these forms back, so the two must change together.
    if (key.mth < 0)
        std::snprintf(buffer, sizeof buffer, "%04d", int(key.yr));
    else if (key.day < 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d", int(key.yr), int(key.mth));
    else if (key.hr < 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", int(key.yr), int(key.mth),
                      int(key.day));
    else if (key.qtr_hr < 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d", int(key.yr), int(key.mth),
                      int(key.day), int(key.hr));
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", int(key.yr), int(key.mth),
                      int(key.day), int(key.hr), int(key.qtr_hr));
    return buffer;
}

std::optional<t_mess_key> t_mess_drafts::key_of(const std::string& text)
{
    t_mess_key key;
    std::size_t at = 0;
    if (!number(text, at, 4, key.yr))
        return std::nullopt;
    // A name may end after any component; the remaining steps are then skipped and their
    // components keep the values key was constructed with. "2024-03-05 14" stops after the hour.
    if (at < text.size() && !(separator(text, at, '-') && number(text, at, 2, key.mth)))
        return std::nullopt;
    if (at < text.size() && !(separator(text, at, '-') && number(text, at, 2, key.day)))
        return std::nullopt;
    if (at < text.size() && !(separator(text, at, ' ') && number(text, at, 2, key.hr)))
        return std::nullopt;
    if (at < text.size() && !(separator(text, at, ':') && number(text, at, 2, key.qtr_hr)))
        return std::nullopt;
    // Turns away leftover characters, year 0000, minutes off the quarter hour ("14:20") and
    // whatever try_blk_date_time rejects.
    if (at != text.size() || key.yr < 1 || (key.qtr_hr >= 0 && key.qtr_hr % 15 != 0) ||
        !try_blk_date_time(key.yr, key.mth, key.day, key.hr, key.qtr_hr))
        return std::nullopt;
    return key;
}

void t_mess_drafts::read(const t_profile_file& file, t_date_time now)
{
    drafts_.clear();
    // Entries with an unreadable name, or whose block time is not later than now, are skipped; one
    // exactly at now is skipped too.
    for (const auto& [name, text] : file.entries(section))
        if (const auto key = key_of(name);
            key && blk_date_time(key->yr, key->mth, key->day, key->hr, key->qtr_hr) > now)
            keep(*key, text);
}

void t_mess_drafts::write(t_profile_file& file) const
{
    // Removed first, or drafts dropped since the last write would stay in the file.
    file.remove_section(section);
    for (const auto& [key, text] : drafts_)
        file.write_string(section, key_text(key), text);
}
