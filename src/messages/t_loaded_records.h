// The records one thread of a start-up load reads from its part of the data file, in the form
// the store keeps them: compact key codes, the texts one after another in one buffer, and how
// many of the records lie below each enclosing key. The store takes them whole (add_all).
#pragma once

#include "messages/key_code.h"
#include "messages/t_below_counts.h"
#include "messages/t_mess_record.h"
#include "messages/t_stored_mess.h"
#include "platform/t_bulk_allocator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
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
        if (!cache_)
            cache_ = std::make_unique<t_count_cache>();
        key_code::for_each_enclosing_level(
            [code](unsigned f) { return key_code::component(code, f) != -1; },
            [&](int level)
            {
                const t_key_code outer = key_code::enclosing_compact(code, level);
                t_pending& pending = level == 1 ? hour_run_ : cache_->place(outer, level);
                if (pending.code != outer || pending.records == 0)
                {
                    add_below(pending.code, pending.records);
                    pending = {outer, 0};
                }
                ++pending.records;
            });
    }
    // Counts what is still held back.
    void finish()
    {
        add_below(hour_run_.code, hour_run_.records);
        hour_run_ = {};
        if (cache_)
            for (t_pending& pending : cache_->places)
            {
                add_below(pending.code, pending.records);
                pending = {};
            }
        for (std::size_t i = 0; i < std::min(adding_, adding_ahead); ++i)
            add_now(adding_ring_[i]);
        adding_ = 0;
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
    // Records counted for one enclosing key but not yet added to below.
    struct t_pending
    {
        t_key_code code = 0;
        std::uint32_t records = 0;
    };
    // The counts of the days, months and years, held back in a table with a place for each
    // key of four years in a row (other keys share places and push each other out), so that
    // lines in no order add to below about once a key instead of once a line. The hours are
    // too many for that: for them only a run of lines of one hour is held back.
    struct t_count_cache
    {
        static constexpr std::size_t days = 4 * 16 * 32, months = 4 * 16, years = 16;
        std::array<t_pending, days + months + years> places{};

        t_pending& place(t_key_code outer, int level)
        {
            const auto field = [outer](unsigned f, unsigned bits) {
                return std::size_t(outer >> key_code::field_shift[f]) &
                       ((std::size_t(1) << bits) - 1);
            };
            if (level == 2)
                return places[field(4, 2) << 9 | field(3, 4) << 5 | field(2, 5)];
            if (level == 3)
                return places[days + (field(4, 2) << 4 | field(3, 4))];
            return places[days + months + field(4, 4)];
        }
    };

    // A count goes into below a few counts later, its table slot asked for now, so that the
    // slots of many keys are fetched at once.
    void add_below(t_key_code code, std::uint32_t records)
    {
        if (records == 0)
            return;
        t_pending& held = adding_ring_[adding_++ % adding_ahead];
        if (adding_ > adding_ahead)
            add_now(held);
        held = {code, records};
        below[below_part_of(code)].prefetch(code);
    }
    void add_now(const t_pending& count)
    {
        below[below_part_of(count.code)].add(count.code, count.records);
    }

    static constexpr std::size_t adding_ahead = 8;
    std::array<t_pending, adding_ahead> adding_ring_{};
    std::size_t adding_ = 0;

    t_pending hour_run_;
    std::unique_ptr<t_count_cache> cache_;
};
