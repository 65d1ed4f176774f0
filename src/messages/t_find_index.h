// The messages as the find and agenda list sees them: one row per block that holds a message,
// with the text the calendar shows for it (its newest record's), kept in time order. It follows
// the store through added and removed (or a whole rebuild) and answers every row that matches a
// query at once, in time order.
//
// A row is eight bytes: the block's code and a mask of the pairs of bytes in its folded text
// (t_sorted_chunks). Its text is read from the store it was built from when it is shown or
// compared, which the mask spares every row that lacks a pair of the query; its span is worked
// out from the key. Only a text that the fold's quick form cannot fold as it is compared keeps
// a folded copy.
// So the store must stay, unchanged but through the changes the index is told of, as long as
// the index reads it (see rebuild and read_from).
//
// Rows are the blocks the calendar can draw (is_block_key); records under other keys, which
// only a hand-edited data file holds, are left out. Time order is the order in which blocks
// begin, a block before the blocks inside it that begin with it (a year before its January).
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "messages/t_sorted_chunks.h"
#include "messages/t_text_fold.h"
#include "platform/t_date_time.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class t_find_index
{
public:
    // A block as one number that sorts in time order: its five components side by side, each
    // plus one (so -1, a coarser block, comes before every finer one that begins with it).
    using t_code = std::uint32_t;
    static std::optional<t_code> code_of(const t_mess_key& key); // empty unless is_block_key
    static t_mess_key key_of(t_code code);

    struct t_row
    {
        t_mess_key key;
        int level;         // 0 year .. 4 quarter hour
        t_date_time begin; // the block covers begin <= t < end
        t_date_time end;
    };

    // Where a change of the store landed among the rows.
    struct t_change
    {
        std::size_t row; // its index after the change
        bool inserted;   // a new row; else the row's text was replaced
    };

    explicit t_find_index(t_text_fold fold);

    // Forgets everything and takes the rows from list, which it reads from then on.
    void rebuild(const t_mess_list& list);
    // The rows stay, their texts read from list from now on: for a store that took the place
    // of the one they were made from, until the rows are made afresh from it (till then a
    // query may miss a text that differs from the one its row was made with).
    void read_from(const t_mess_list& list) { store_ = &list; }
    // After item was appended to the store: it is now its block's newest record. Empty for a
    // key that names no block the calendar draws.
    std::optional<t_change> added(const t_list_itm& item);
    // After every record of key was removed from the store: the index the row had, empty when
    // there was none.
    std::optional<std::size_t> removed(const t_mess_key& key);

    std::size_t size() const { return rows_.size(); }
    t_code code(std::size_t index) const { return t_code(rows_[index] >> 32); }
    t_row row(std::size_t index) const;
    // The text the calendar shows in the block of a row, or of key (empty for none).
    std::string text(std::size_t index) const { return text_of(key_of(code(index))); }
    std::string text_of(const t_mess_key& key) const;
    // The row of key, or size() when no message is attached to that block.
    std::size_t position_of(const t_mess_key& key) const;

    // The query as rows are compared with it (see matches).
    std::string fold(std::string_view query) const { return fold_.whole(query); }
    // The rows that match query, by their codes in time order, from index from on: all of
    // them, or the first limit. A query that folds to a non-empty text gives the rows whose
    // folded text contains it; an empty one gives the agenda: the rows whose block has not
    // ended at now (it begins later or holds now). Many rows are compared on several threads.
    // With until, rows are compared in rounds and no new round starts once until has passed
    // (nor one that would run far past it): the matches among the rows compared, and next where
    // the rest begin. At least one round is compared, so that a call always gets on. pace, the
    // one a call before gave, sizes the first round.
    struct t_found
    {
        std::vector<t_code> rows;
        std::size_t next = 0; // where a further call goes on: size() when all were compared
        double pace = 0;      // against a deadline: a row's time on one thread, in nanoseconds
    };
    static constexpr std::size_t no_limit = std::size_t(-1);
    using t_deadline = std::chrono::steady_clock::time_point;
    static constexpr t_deadline no_deadline = t_deadline::max();
    t_found find(std::string_view query, t_date_time now, std::size_t from = 0,
                 std::size_t limit = no_limit, t_deadline until = no_deadline,
                 double pace = 0) const;
    // Whether row matches a query that fold gave (as find decides).
    bool matches(std::size_t row, std::string_view folded_query, t_date_time now) const;

    // How many blocks nested inside the block of key hold a message (0 for a key that
    // is_block_key rejects).
    std::size_t blocks_inside(const t_mess_key& key) const;

    // The bytes the rows keep beyond their codes: the folded copies.
    std::size_t folded_bytes() const { return folded_bytes_; }

private:
    // What one thread comparing rows reuses from row to row.
    struct t_scratch
    {
        std::string text;
        std::string folded;
    };
    // Whether the row (its code and mask) matches a query folded to folded_query, whose own
    // mask is query_pairs.
    bool text_matches(std::uint64_t row, std::string_view folded_query, std::uint32_t query_pairs,
                      t_scratch& scratch) const;
    // Whether the folded text of the row of code contains folded_query; text is the row's text
    // in the store (empty when the store has none).
    bool text_contains(t_code code, std::optional<std::string_view> text,
                       std::string_view folded_query, t_scratch& scratch) const;
    // The rows that match among those at from to to - 1, in order; compared on several
    // threads when they are parallel_from or more.
    std::vector<t_code> scan(std::size_t from, std::size_t to, std::string_view folded_query,
                             std::size_t parallel_from) const;
    // find for an empty query, without and with a deadline.
    t_found agenda(t_date_time now, std::size_t from, std::size_t limit) const;
    t_found agenda(t_date_time now, std::size_t from, std::size_t limit, t_deadline until) const;
    // The first row that begins at or after moment.
    std::size_t first_from(t_date_time moment) const;
    // Keeps the folded copy of text for code when the quick fold cannot do it, else none; gives
    // the mask of its pairs.
    std::uint32_t note_fold(t_code code, std::string_view text);
    void forget_fold(t_code code);

    t_text_fold fold_;
    const t_mess_list* store_ = nullptr;
    // Each row's code in the high half, the mask of the pairs of its folded text in the low.
    t_sorted_chunks<std::uint64_t> rows_;
    // The folded texts of the rows that the quick fold cannot fold, by code.
    std::unordered_map<t_code, std::string> folded_;
    std::size_t folded_bytes_ = 0;
};
