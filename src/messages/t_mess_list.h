// The message store: every message of the running program in the order of adding, with an
// index kept up to date by every add and delete so that lookups during a paint never walk
// the whole list.
//
// Records are 16 bytes each (t_mess_record) and their texts lie one after another in one text
// arena; the index is two flat hash tables, from a key to its newest record and from an
// enclosing key to how many records lie below it. Every record also names the record before it
// with the same key, so a delete touches only the records of its key: they stay behind, marked
// removed, until removed records or their texts outweigh the rest, and then the records and the
// arena are rewritten without them.
#pragma once

#include "messages/t_below_counts.h"
#include "messages/t_kept_counts.h"
#include "messages/t_key_codes.h"
#include "messages/t_list_itm.h"
#include "messages/t_loaded_records.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_record.h"
#include "messages/t_newest_index.h"
#include "messages/t_stored_mess.h"
#include "platform/t_bulk_allocator.h"

#include <array>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class t_mess_list
{
public:
    // The records in the order of adding, as t_stored_mess (valid until the store changes).
    class t_items
    {
    public:
        class iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = t_stored_mess;
            using difference_type = std::ptrdiff_t;
            using pointer = void;
            using reference = t_stored_mess;

            iterator() = default;
            iterator(const t_mess_list* list, std::size_t position) : list_(list), at_(position)
            {
                skip_removed();
            }
            t_stored_mess operator*() const { return list_->at(at_); }
            iterator& operator++()
            {
                ++at_;
                skip_removed();
                return *this;
            }
            iterator operator++(int)
            {
                iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const iterator& a, const iterator& b) { return a.at_ == b.at_; }

        private:
            void skip_removed()
            {
                while (at_ < list_->records_.size() && list_->records_[at_].removed())
                    ++at_;
            }
            const t_mess_list* list_ = nullptr;
            std::size_t at_ = 0;
        };

        explicit t_items(const t_mess_list& list) : list_(&list) {}
        iterator begin() const { return iterator(list_, 0); }
        iterator end() const { return iterator(list_, list_->records_.size()); }
        std::size_t size() const { return list_->count(); }
        bool empty() const { return size() == 0; }
        t_stored_mess operator[](std::size_t index) const { return (*list_)[index]; }
        // The newest record; the store must not be empty.
        t_stored_mess back() const { return (*list_)[list_->count() - 1]; }

    private:
        const t_mess_list* list_;
    };

    // Appends a record at the end (the store keeps whatever key it is given). Raises
    // std::length_error beyond 4 294 967 294 records.
    void add(const t_list_itm& item) { add(t_mess_key::of(item), item.mess); }
    void add(const t_mess_key& key, std::string_view text);
    std::size_t count() const { return records_.size() - removed_; }
    // The record at index in the order of adding.
    t_stored_mess operator[](std::size_t index) const { return at(position_of(index)); }
    t_items items() const { return t_items(*this); }
    // Makes room for this many records and text bytes ahead of a bulk load.
    void reserve(std::size_t records, std::size_t text_bytes = 0);
    // Appends every record of each of parts in order, as add would one by one, and empties
    // the parts; faster for the many records of a start-up load, whose index it fills beside
    // the copying on parallel threads.
    void add_all(std::vector<t_loaded_records>& parts);

    // mess: the newest record with exactly this key, or empty; mess_below: a record lies
    // in a block nested inside this one (never for a quarter-hour key).
    void find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                   std::int32_t qtr_hr, bool& mess_below, std::string& mess) const;

    // The text of the newest record with exactly key, without a copy; valid until the next
    // change of the store. Empty when the key has no record.
    std::optional<std::string_view> newest_text(const t_mess_key& key) const;
    // For a walk over the texts of many keys (the find list's): texts[i] becomes what
    // newest_text(keys[i]) gives, for each of the count keys. The keys are looked up together,
    // so that the memory of all of them is fetched at once rather than one after another.
    void newest_texts(const t_mess_key* keys, std::size_t count,
                      std::optional<std::string_view>* texts) const;

    // The records by their places in the store, for a reader that splits it into parts: places
    // 0 .. places() - 1, removed records among them, and the records from a place on (removed
    // ones passed over); from(first) up to from(last) walks those at places first .. last - 1.
    std::size_t places() const { return records_.size(); }
    t_items::iterator from(std::size_t place) const { return t_items::iterator(this, place); }
    // Whether a text that add was given held a CR or LF (a bulk load's cannot: they are lines
    // of a file), which the data file cannot hold.
    bool may_hold_line_ends() const { return line_ends_added_; }

    // What the store holds beyond its records: the arena's bytes, and those of them that belong
    // to removed records (reclaimed once they outweigh the rest).
    std::size_t arena_bytes() const { return texts_.size(); }
    std::size_t unused_arena_bytes() const { return removed_bytes_; }

private:
    friend void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                            std::int32_t hr, std::int32_t qtr_hr);

    t_stored_mess at(std::size_t position) const
    {
        const t_mess_key key = codes_.key_of(records_[position].code);
        return {text_at(position), key.yr, key.mth, key.day, key.hr, key.qtr_hr};
    }
    std::string_view text_at(std::size_t position) const
    {
        const std::size_t start = records_[position].text_start();
        const std::size_t end =
            position + 1 < records_.size() ? records_[position + 1].text_start() : texts_.size();
        return std::string_view(texts_.data() + start, end - start);
    }
    // The position of the record at index, passing over removed ones.
    std::size_t position_of(std::size_t index) const;
    // The part of the newest-record table that holds the keys of hash.
    static std::size_t part_of(std::uint64_t hash) { return hash & (newest_parts - 1); }
    // Enters the records at the positions that for_each_position(enter) hands to enter, in
    // increasing order, into the newest-record table and their chains.
    template <typename t_for_each> void enter_newest(t_for_each for_each_position);
    void remove_key(const t_mess_key& key);
    // Rewrites the records and the arena without the removed records.
    void compact();

    std::vector<t_mess_record, t_bulk_allocator<t_mess_record>> records_;
    std::vector<char, t_bulk_allocator<char>> texts_;
    t_key_codes codes_;
    // In parts by the hash's lowest bits, so that a bulk load fills them on parallel threads.
    static constexpr std::size_t newest_parts = 8;
    std::array<t_newest_index, newest_parts> newest_;
    // In parts (below_part_of), so that a bulk load adds up its chunks' counts on parallel
    // threads.
    std::array<t_below_counts, below_parts> below_;
    t_below_counts& below_of(t_key_code code) { return below_[below_part_of(code)]; }
    // While records are marked removed: where the kept ones lie, so that the record at an
    // index is found without a walk over all of them.
    t_kept_counts kept_;
    std::size_t removed_ = 0;
    std::size_t removed_bytes_ = 0;
    bool line_ends_added_ = false;
};

// Removes every record whose key equals the five arguments; finer keys are not touched.
void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                 std::int32_t hr, std::int32_t qtr_hr);
