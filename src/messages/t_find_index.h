// The messages as the find and agenda list sees them: one row per block that holds a message,
// with the text the calendar shows for it (its newest record's), kept in time order with each
// text folded beforehand for matching, so that a query only compares bytes. It follows the
// store through added and removed (or a whole rebuild) and answers every row that matches a
// query at once, by its index in time order.
//
// Rows are the blocks the calendar can draw (is_block_key); records under other keys, which
// only a hand-edited data file holds, are left out. Time order is the order in which blocks
// begin, a block before the blocks inside it that begin with it (a year before its January).
#pragma once

#include "messages/t_list_itm.h"
#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "platform/t_date_time.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Turns a text (UTF-8) into the form in which queries and texts are compared, e.g. without
// case and accents. Applied to every row's text and to every query; a rebuild of many rows
// calls it on several threads at once.
using t_text_fold = std::function<std::string(std::string_view)>;

class t_find_index
{
public:
    struct t_row
    {
        t_mess_key key;
        int level;         // 0 year .. 4 quarter hour
        t_date_time begin; // the block covers begin <= t < end
        t_date_time end;
        std::string text; // the newest record's text: what the calendar shows in the block
    };

    // Where a change of the store landed among the rows.
    struct t_change
    {
        std::size_t row; // its index after the change
        bool inserted;   // a new row; else the row's text was replaced
    };

    explicit t_find_index(t_text_fold fold);

    // Forgets everything and takes the rows from list.
    void rebuild(const t_mess_list& list);
    // After item was appended to the store: it is now its block's newest record. Empty for a
    // key that names no block the calendar draws.
    std::optional<t_change> added(const t_list_itm& item);
    // After every record of key was removed from the store: the index the row had, empty when
    // there was none.
    std::optional<std::size_t> removed(const t_mess_key& key);

    std::size_t size() const { return rows_.size(); }
    const t_row& row(std::size_t index) const { return rows_[index]; }
    // The row of key, or size() when no message is attached to that block.
    std::size_t position_of(const t_mess_key& key) const;

    // The query as rows are compared with it (see matches).
    std::string fold(std::string_view query) const { return fold_(query); }
    // The rows that match query, by index in time order, from index from on: all of them, or
    // the first limit. A query that folds to a non-empty text gives the rows whose folded text
    // contains it; an empty one gives the agenda: the rows whose block has not ended at now (it
    // begins later or holds now). Without a limit, many rows are compared on several threads.
    struct t_found
    {
        std::vector<std::size_t> rows;
        std::size_t next = 0; // where a further call goes on: size() when all were compared
    };
    static constexpr std::size_t no_limit = std::size_t(-1);
    t_found find(std::string_view query, t_date_time now, std::size_t from = 0,
                 std::size_t limit = no_limit) const;
    // Whether row matches a query that fold gave (as find decides).
    bool matches(std::size_t row, std::string_view folded_query, t_date_time now) const;

    // How many blocks nested inside the block of key hold a message (0 for a key that
    // is_block_key rejects).
    std::size_t blocks_inside(const t_mess_key& key) const;

private:
    struct t_folded
    {
        std::size_t at; // in folds_
        std::size_t size;
    };

    // The first row that begins at or after begin, at level or finer when it begins at begin.
    std::size_t lower_bound(t_date_time begin, int level) const;
    t_folded store_fold(std::string_view text);
    // Rewrites the arena in row order once the unused bytes outweigh the used ones.
    void compact_if_worth_it();
    std::string_view folded(std::size_t row) const
    {
        return std::string_view(folds_).substr(folded_[row].at, folded_[row].size);
    }

    t_text_fold fold_;
    std::vector<t_row> rows_;
    std::vector<t_folded> folded_; // beside rows_, one for each
    // The folded texts one after another, in row order after a rebuild, so a scan reads memory
    // straight through; a changed text is appended and the old bytes counted as unused until
    // they outweigh the rest and the arena is rewritten.
    std::string folds_;
    std::size_t unused_ = 0;
};
