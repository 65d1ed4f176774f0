// The records one thread of a start-up load reads from its part of the data file, in the form
// the store keeps them: compact key codes, the texts one after another in one buffer, and how
// many of the records lie below each enclosing key. The store takes them whole (add_all).
#pragma once

#include "messages/key_code.h"
#include "messages/t_below_counts.h"
#include "messages/t_mess_record.h"
#include "messages/t_stored_mess.h"
#include "platform/t_bulk_allocator.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct t_loaded_records
{
    std::vector<t_mess_record, t_bulk_allocator<t_mess_record>> records; // starts within texts
    std::vector<char, t_bulk_allocator<char>> texts;
    // whole once finish() has been called; in the store's parts (below_part_of)
    std::array<t_below_counts, below_parts> below;

    // A record of a key that has a compact code (every key a data file line can hold); the
    // caller has appended its text to texts since the last one (from text_start on).
    void add(t_key_code code, std::size_t text_start)
    {
        records.emplace_back(code, text_start);
        // Neighbouring lines mostly share their hour, day, month and year: a run of one
        // enclosing key is counted once.
        key_code::for_each_enclosing_level(
            [code](unsigned f) { return key_code::component(code, f) != -1; },
            [&](int level)
            {
                const t_key_code outer = key_code::enclosing_compact(code, level);
                if (outer != run_code_[level] || run_length_[level] == 0)
                {
                    add_below(run_code_[level], run_length_[level]);
                    run_code_[level] = outer;
                    run_length_[level] = 0;
                }
                ++run_length_[level];
            });
    }
    // Counts the runs still open.
    void finish()
    {
        for (int level = 1; level <= 4; ++level)
        {
            add_below(run_code_[level], run_length_[level]);
            run_length_[level] = 0;
        }
    }
    std::size_t size() const { return records.size(); }
    std::string_view text(std::size_t i) const
    {
        const std::size_t start = records[i].text_start();
        const std::size_t end = i + 1 < records.size() ? records[i + 1].text_start() : texts.size();
        return std::string_view(texts.data() + start, end - start);
    }
    t_stored_mess operator[](std::size_t i) const
    {
        const t_mess_key key = key_code::key_of_compact(records[i].code);
        return {text(i), key.yr, key.mth, key.day, key.hr, key.qtr_hr};
    }

private:
    void add_below(t_key_code code, std::uint32_t records)
    {
        if (records > 0)
            below[below_part_of(code)].add(code, records);
    }

    t_key_code run_code_[5] = {};
    std::uint32_t run_length_[5] = {};
};
