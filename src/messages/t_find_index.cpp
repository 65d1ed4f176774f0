// The find and agenda rows: see the header.
#include "messages/t_find_index.h"

#include "messages/block_key.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace
{
// Fewer rows than this are compared with a query on the calling thread alone.
constexpr std::size_t parallel_rows = 16384;
// Against a deadline, rows are shared among threads once each gets this many.
constexpr std::size_t rows_a_worker = 2048;
// Rows compared on several threads are taken by the threads in pieces of at least this many.
constexpr std::size_t rows_a_piece = 1024;
// A limited find compares this many rows first, then rounds twice as large up to this many rows
// a worker at a time, until it has enough.
constexpr std::size_t first_round = 256;
constexpr std::size_t rows_a_round = 8192;

// The fields of a code, finest first: quarter hour (0 none, 1..4), hour (0 none, 1..24), day
// (0 none, 1..31), month (0 none, 1..12), year (1..9999).
constexpr unsigned qtr_shift = 0, hr_shift = 3, day_shift = 8, mth_shift = 13, yr_shift = 17;

t_block_span span_of(t_find_index::t_code code)
{
    return *block_span(t_find_index::key_of(code));
}

t_find_index::t_code code_in(std::uint64_t row)
{
    return t_find_index::t_code(row >> 32);
}

std::uint64_t row_of(t_find_index::t_code code, std::uint32_t pairs = 0)
{
    return std::uint64_t(code) << 32 | pairs;
}

// A bit for each pair of adjacent bytes of a folded text: a text contains a query only if its
// mask holds every bit of the query's.
std::uint32_t pairs_of(std::string_view folded)
{
    std::uint32_t mask = 0;
    for (std::size_t i = 1; i < folded.size(); ++i)
    {
        const std::uint32_t pair = std::uint32_t(static_cast<unsigned char>(folded[i - 1])) << 8 |
                                   static_cast<unsigned char>(folded[i]);
        mask |= std::uint32_t(1) << ((pair * 0x9E3779B1u) >> 27);
    }
    return mask;
}
} // namespace

std::optional<t_find_index::t_code> t_find_index::code_of(const t_mess_key& key)
{
    if (!is_block_key(key))
        return std::nullopt;
    const auto plus = [](std::int32_t component, std::int32_t none_below)
    { return t_code(component < 0 ? 0 : component - none_below); };
    return t_code(key.yr) << yr_shift | plus(key.mth, 0) << mth_shift |
           plus(key.day, 0) << day_shift | plus(key.hr, -1) << hr_shift |
           (key.qtr_hr < 0 ? 0 : t_code(key.qtr_hr / 15 + 1)) << qtr_shift;
}

t_mess_key t_find_index::key_of(t_code code)
{
    const auto field = [&](unsigned shift, unsigned bits)
    { return std::int32_t((code >> shift) & ((1u << bits) - 1)); };
    const auto or_none = [](std::int32_t stored, std::int32_t minus)
    { return stored == 0 ? -1 : stored - minus; };
    const std::int32_t qtr = field(qtr_shift, 3);
    return {field(yr_shift, 14), or_none(field(mth_shift, 4), 0), or_none(field(day_shift, 5), 0),
            or_none(field(hr_shift, 5), 1), qtr == 0 ? -1 : (qtr - 1) * 15};
}

t_find_index::t_find_index(t_text_fold fold) : fold_(std::move(fold)) {}

t_find_index::t_row t_find_index::row(std::size_t index) const
{
    const t_mess_key key = key_of(code(index));
    const t_block_span span = *block_span(key);
    return t_row{key, key_level(key), span.begin, span.end};
}

std::string t_find_index::text_of(const t_mess_key& key) const
{
    if (!store_)
        return std::string();
    return std::string(store_->newest_text(key).value_or(std::string_view()));
}

std::uint32_t t_find_index::note_fold(t_code code, std::string_view text)
{
    std::string scratch;
    if (fold_.quick && fold_.quick(text, scratch))
        return pairs_of(scratch);
    std::string folded = fold_.whole(text);
    const std::uint32_t pairs = pairs_of(folded);
    folded_bytes_ += folded.size();
    auto [at, inserted] = folded_.try_emplace(code);
    if (!inserted)
        folded_bytes_ -= at->second.size();
    at->second = std::move(folded);
    return pairs;
}

void t_find_index::forget_fold(t_code code)
{
    if (folded_.empty())
        return;
    if (const auto at = folded_.find(code); at != folded_.end())
    {
        folded_bytes_ -= at->second.size();
        folded_.erase(at);
    }
}

void t_find_index::rebuild(const t_mess_list& list)
{
    store_ = &list;
    rows_.clear();
    folded_.clear();
    folded_bytes_ = 0;

    // The newest record of every block: its code beside its place in the store, sorted, the
    // last of each code kept. A text the quick fold cannot do is folded as it is met.
    struct t_record
    {
        std::uint64_t code_and_place;
        std::uint32_t pairs;
    };
    std::vector<t_record> records;
    records.reserve(list.count());
    struct t_slow
    {
        std::uint64_t code_and_place;
        std::string folded;
    };
    std::vector<t_slow> slow;
    std::string scratch;
    std::uint64_t place = 0;
    for (const auto& item : list.items())
    {
        const std::uint64_t at = place++;
        const auto code = code_of(t_mess_key::of(item));
        if (!code)
            continue;
        const std::uint64_t code_and_place = std::uint64_t(*code) << 32 | at;
        const std::string_view text = item.mess;
        if (fold_.quick && fold_.quick(text, scratch))
            records.push_back(t_record{code_and_place, pairs_of(scratch)});
        else
        {
            slow.push_back(t_slow{code_and_place, fold_.whole(text)});
            records.push_back(t_record{code_and_place, pairs_of(slow.back().folded)});
        }
    }
    std::sort(records.begin(), records.end(),
              [](const t_record& a, const t_record& b)
              { return a.code_and_place < b.code_and_place; });
    for (std::size_t i = 0; i < records.size(); ++i)
        if (i + 1 == records.size() ||
            records[i].code_and_place >> 32 != records[i + 1].code_and_place >> 32)
            rows_.push_back(row_of(t_code(records[i].code_and_place >> 32), records[i].pairs));
    for (t_slow& s : slow)
    {
        // Kept when no later record has the same code.
        const auto later = std::upper_bound(records.begin(), records.end(), s.code_and_place,
                                            [](std::uint64_t value, const t_record& r)
                                            { return value < r.code_and_place; });
        if (later != records.end() && later->code_and_place >> 32 == s.code_and_place >> 32)
            continue;
        folded_bytes_ += s.folded.size();
        folded_[t_code(s.code_and_place >> 32)] = std::move(s.folded);
    }
}

std::optional<t_find_index::t_change> t_find_index::added(const t_list_itm& item)
{
    const auto code = code_of(t_mess_key::of(item));
    if (!code)
        return std::nullopt;
    forget_fold(*code);
    const std::uint64_t row = row_of(*code, note_fold(*code, item.mess));
    const std::size_t p = rows_.lower_bound(row_of(*code));
    if (p < rows_.size() && code_in(rows_[p]) == *code)
    {
        rows_.replace(p, row);
        return t_change{p, false};
    }
    rows_.insert(row);
    return t_change{p, true};
}

std::optional<std::size_t> t_find_index::removed(const t_mess_key& key)
{
    const std::size_t p = position_of(key);
    if (p == rows_.size())
        return std::nullopt;
    forget_fold(code(p));
    rows_.erase(p);
    return p;
}

std::size_t t_find_index::position_of(const t_mess_key& key) const
{
    const auto code = code_of(key);
    if (!code)
        return rows_.size();
    const std::size_t p = rows_.lower_bound(row_of(*code));
    return p < rows_.size() && code_in(rows_[p]) == *code ? p : rows_.size();
}

std::size_t t_find_index::first_from(t_date_time moment) const
{
    return rows_.partition_point([&](std::uint64_t row)
                                 { return span_of(code_in(row)).begin < moment; });
}

bool t_find_index::text_matches(std::uint64_t row, std::string_view folded_query,
                                std::uint32_t query_pairs, t_scratch& scratch) const
{
    if ((std::uint32_t(row) & query_pairs) != query_pairs)
        return false;
    const t_code code = code_in(row);
    return text_contains(code, store_ ? store_->newest_text(key_of(code)) : std::nullopt,
                         folded_query, scratch);
}

bool t_find_index::text_contains(t_code code, std::optional<std::string_view> text,
                                 std::string_view folded_query, t_scratch& scratch) const
{
    if (!folded_.empty())
        if (const auto at = folded_.find(code); at != folded_.end())
            return at->second.find(folded_query) != std::string::npos;
    if (!text)
        return false;
    if (fold_.quick && fold_.quick(*text, scratch.folded))
        return scratch.folded.find(folded_query) != std::string::npos;
    return fold_.whole(*text).find(folded_query) != std::string::npos;
}

bool t_find_index::matches(std::size_t row, std::string_view folded_query, t_date_time now) const
{
    if (folded_query.empty())
        return span_of(code(row)).end > now;
    t_scratch scratch;
    return text_matches(rows_[row], folded_query, pairs_of(folded_query), scratch);
}

std::vector<t_find_index::t_code> t_find_index::scan(std::size_t from, std::size_t to,
                                                     std::string_view folded_query,
                                                     std::size_t parallel_from) const
{
    std::vector<t_code> found;
    if (from >= to)
        return found;
    const auto run = [&](std::size_t begin, std::size_t end, std::vector<t_code>& out)
    {
        t_scratch scratch;
        const std::uint32_t query_pairs = pairs_of(folded_query);
        // The rows whose mask lets them through are compared a batch at a time, their texts
        // looked up in the store together.
        constexpr std::size_t batch = 64;
        std::array<t_code, batch> codes;
        std::array<t_mess_key, batch> keys;
        std::array<std::optional<std::string_view>, batch> texts;
        std::size_t waiting = 0;
        const auto compare = [&]
        {
            if (store_)
                store_->newest_texts(keys.data(), waiting, texts.data());
            for (std::size_t i = 0; i < waiting; ++i)
                if (text_contains(codes[i], store_ ? texts[i] : std::nullopt, folded_query,
                                  scratch))
                    out.push_back(codes[i]);
            waiting = 0;
        };
        rows_.for_each(begin, end,
                       [&](std::uint64_t row)
                       {
                           if ((std::uint32_t(row) & query_pairs) != query_pairs)
                               return;
                           codes[waiting] = code_in(row);
                           keys[waiting] = key_of(codes[waiting]);
                           if (++waiting == batch)
                               compare();
                       });
        compare();
    };
    const std::size_t count = to - from;
    const std::size_t workers = count < parallel_from ? 1 : worker_count();
    if (workers == 1)
    {
        run(from, to, found);
        return found;
    }
    // The rows in pieces, which the threads take one after another, each piece's matches kept
    // apart so that they join in time order. The calling thread takes pieces too, and waits
    // only for the pieces taken: a thread that starts late (on a busy machine) finds none left
    // and ends without touching the rows, so that it never holds the caller up.
    struct t_shared
    {
        std::atomic<std::size_t> taken{0};
        std::mutex mutex;
        std::condition_variable all_done;
        std::size_t done = 0; // under mutex
        std::exception_ptr failure;
        std::vector<std::vector<t_code>> parts;
    };
    const std::size_t piece = std::max(rows_a_piece, count / (workers * 4));
    const std::size_t pieces = (count + piece - 1) / piece;
    const auto shared = std::make_shared<t_shared>();
    shared->parts.resize(pieces);
    const auto work = [shared, pieces, piece, from, to, &run]
    {
        for (std::size_t p = shared->taken++; p < pieces; p = shared->taken++)
        {
            std::exception_ptr failure;
            try
            {
                run(from + p * piece, std::min(to, from + (p + 1) * piece), shared->parts[p]);
            }
            catch (...)
            {
                failure = std::current_exception();
            }
            const std::lock_guard lock(shared->mutex);
            if (failure && !shared->failure)
                shared->failure = failure;
            if (++shared->done == pieces)
                shared->all_done.notify_all();
        }
    };
    for (std::size_t t = 1; t < std::min(workers, pieces); ++t)
    {
        try
        {
            std::thread(work).detach();
        }
        catch (const std::system_error&)
        {
            break; // no more threads to be had: the rest are compared here
        }
    }
    work();
    {
        std::unique_lock lock(shared->mutex);
        shared->all_done.wait(lock, [&] { return shared->done == pieces; });
        if (shared->failure)
            std::rethrow_exception(shared->failure);
    }
    const std::vector<std::vector<t_code>>& parts = shared->parts;
    std::size_t total = 0;
    for (const auto& part : parts)
        total += part.size();
    found.reserve(total);
    for (const auto& part : parts)
        found.insert(found.end(), part.begin(), part.end());
    return found;
}

t_find_index::t_found t_find_index::find(std::string_view query, t_date_time now, std::size_t from,
                                         std::size_t limit, t_deadline until, double pace) const
{
    const std::string folded_query = fold_.whole(query);
    if (folded_query.empty())
        return until == no_deadline ? agenda(now, from, limit) : agenda(now, from, limit, until);
    t_found found;
    found.next = rows_.size();
    if (limit == no_limit && until == no_deadline)
    {
        found.rows = scan(from, rows_.size(), folded_query, parallel_rows);
        return found;
    }
    // Rounds of rows, each twice the last, on several threads once they are many, until
    // enough have matched or the time is up. Against a deadline a round is as large as the
    // time left allows at the pace of the round before (less a margin), on several threads
    // when that makes it large enough.
    using t_clock = std::chrono::steady_clock;
    const std::size_t workers = worker_count();
    const std::size_t largest_round = rows_a_round * workers;
    // Against a deadline the rounds are short: shared among threads already when each of them
    // gets a few thousand rows.
    const std::size_t parallel_from =
        until == no_deadline ? parallel_rows : std::min(parallel_rows, rows_a_worker * workers);
    // The rows that fit in the time from moment to until at pace, or 0 when too few do.
    const auto fitting = [&](t_clock::time_point moment, double pace) -> std::size_t
    {
        const double alone =
            std::chrono::duration<double, std::nano>(until - moment).count() / pace;
        if (alone < double(first_round))
            return 0;
        const double together = alone * double(workers) / 2;
        return workers > 1 && together >= double(parallel_from) ? std::size_t(together)
                                                                : std::size_t(alone * 0.75);
    };
    std::size_t round = first_round;
    if (until != no_deadline && pace > 0)
        round = std::max(first_round, fitting(t_clock::now(), pace));
    for (std::size_t p = from; p < rows_.size();)
    {
        const std::size_t end = std::min(rows_.size(), p + round);
        const bool parallel = end - p >= parallel_from && workers > 1;
        const t_clock::time_point began = until == no_deadline ? t_deadline() : t_clock::now();
        std::vector<t_code> part = scan(p, end, folded_query, parallel_from);
        const std::size_t wanted = limit - found.rows.size();
        if (part.size() >= wanted)
        {
            part.resize(wanted);
            found.rows.insert(found.rows.end(), part.begin(), part.end());
            found.next = found.rows.empty() ? p : rows_.lower_bound(row_of(found.rows.back())) + 1;
            return found;
        }
        found.rows.insert(found.rows.end(), part.begin(), part.end());
        round = std::min(largest_round, round * 2);
        if (until != no_deadline)
        {
            const t_clock::time_point ended = t_clock::now();
            // The time one row takes one thread.
            found.pace =
                std::max(1.0, std::chrono::duration<double, std::nano>(ended - began).count() /
                                  double(end - p) * double(parallel ? workers : 1));
            const std::size_t fits = ended >= until ? 0 : fitting(ended, found.pace);
            if (fits == 0)
            {
                found.next = end;
                return found;
            }
            // Growing no faster than a few times the last, so that a wrong pace is found out
            // soon; a first screen grows as it does without a deadline.
            round = std::min(fits, limit == no_limit ? 8 * (end - p) : round);
        }
        p = end;
    }
    return found;
}

t_find_index::t_found t_find_index::agenda(t_date_time now, std::size_t from, std::size_t limit,
                                           t_deadline until) const
{
    // Rows are only taken, not compared: rounds of many at a time.
    constexpr std::size_t agenda_round = 65536;
    t_found found;
    for (std::size_t p = from;;)
    {
        t_found part = agenda(now, p, std::min(agenda_round, limit - found.rows.size()));
        found.rows.insert(found.rows.end(), part.rows.begin(), part.rows.end());
        found.next = part.next;
        if (part.next >= rows_.size() || found.rows.size() >= limit ||
            std::chrono::steady_clock::now() >= until)
            return found;
        p = part.next;
    }
}

t_find_index::t_found t_find_index::agenda(t_date_time now, std::size_t from,
                                           std::size_t limit) const
{
    // The blocks that have not ended at now: the five that hold it (a year, its month, ...,
    // its quarter hour), which begin in that order, then every block that begins later.
    t_found found;
    found.next = rows_.size();
    std::size_t last = from; // one past the last row taken
    for (unsigned level = 0; level <= 4 && found.rows.size() < limit; ++level)
    {
        const std::size_t p = position_of(key_of_moment(now, level));
        if (p < rows_.size() && p >= from)
        {
            found.rows.push_back(code(p));
            last = p + 1;
        }
    }
    const std::size_t later = std::max(from, first_from(now + std::chrono::milliseconds(1)));
    const std::size_t end = rows_.size() - later <= limit - found.rows.size()
                                ? rows_.size()
                                : later + (limit - found.rows.size());
    found.rows.reserve(found.rows.size() + (end - later));
    rows_.for_each(later, end, [&](std::uint64_t row) { found.rows.push_back(code_in(row)); });
    if (end > later)
        last = end;
    if (found.rows.size() >= limit && limit != no_limit)
        found.next = last;
    return found;
}

std::size_t t_find_index::blocks_inside(const t_mess_key& key) const
{
    const auto code = code_of(key);
    if (!code)
        return 0;
    // The blocks inside share the key's fields down to its level, and have finer ones: the
    // codes after the key's own up to the last with the same coarser fields.
    static constexpr unsigned field_shift[] = {yr_shift, mth_shift, day_shift, hr_shift, qtr_shift};
    const int level = key_level(key);
    const t_code finer = (t_code(1) << field_shift[level]) - 1;
    return rows_.lower_bound(row_of((*code | finer) + 1)) - rows_.lower_bound(row_of(*code + 1));
}
