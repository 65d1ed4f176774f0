// The records of an export: see the header.
#include "messages/ical/t_export_records.h"

t_export_records::t_export_records(std::vector<t_loaded_records> parts) : parts_(std::move(parts))
{
    for (const t_loaded_records& part : parts_)
        starts_.push_back(starts_.back() + part.size());
    size_ = starts_.back();
}

void t_export_records::add(const t_mess_key& key, std::string_view text)
{
    const auto code = key_code::compact(key);
    if (!code)
        return;
    if (!added_part_)
    {
        // The added records go to a part of their own behind those read.
        parts_.emplace_back();
        starts_.push_back(starts_.back());
        added_part_ = true;
    }
    t_loaded_records& added = parts_.back();
    const std::size_t text_start = added.texts.size();
    added.texts.insert(added.texts.end(), text.begin(), text.end());
    added.add(*code, text_start);
    starts_.back() = ++size_;
}

void t_export_records::remove(const t_mess_key& key)
{
    if (const auto code = key_code::compact(key))
        removals_[*code] = size_;
}
