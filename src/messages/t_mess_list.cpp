// The message store, its arena and its index: see the header.
#include "messages/t_mess_list.h"

#include "messages/t_key_count_estimate.h"
#include "platform/parallel_work.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

namespace
{
// Positions are kept plus one in 32 bits, 0 meaning none.
constexpr std::size_t most_records = std::size_t(0xFFFFFFFEU);
// Records added after a bulk load before the list needs a larger block, and text bytes.
constexpr std::size_t entries_ahead = 4096;
constexpr std::size_t text_bytes_ahead = std::size_t(1) << 16;
// Fewer new records than this are copied and indexed on the calling thread alone.
constexpr std::size_t parallel_records = 65536;
} // namespace

void t_mess_list::add(const t_mess_key& key, std::string_view text)
{
    if (records_.size() >= most_records)
        throw std::length_error("too many messages");
    if (texts_.size() + text.size() >= t_mess_record::longest_arena)
        throw std::length_error("too much message text");
    const t_key_code code = codes_.code_of(key);
    const std::size_t start = texts_.size();
    texts_.insert(texts_.end(), text.begin(), text.end());
    if (!line_ends_added_ && text.find_first_of("\r\n") != std::string_view::npos)
        line_ends_added_ = true;
    records_.emplace_back(code, start);
    const auto position = std::uint32_t(records_.size());
    const std::uint64_t hash = key_code::hash_of(code);
    records_.back().previous = newest_[part_of(hash)].set(
        hash, position, [&](std::uint32_t r) { return records_[r - 1].code == code; });
    codes_.for_each_enclosing(code, [&](t_key_code outer) { below_of(outer).add(outer, 1); });
    if (removed_ > 0)
    {
        kept_.append();
    }
}

void t_mess_list::reserve(std::size_t records, std::size_t text_bytes)
{
    records_.reserve(records);
    texts_.reserve(text_bytes);
}

template <typename t_for_each> void t_mess_list::enter_newest(t_for_each for_each_position)
{
    // A pipeline over the positions in order: a key's table slot is asked for as it comes, the
    // record that slot names (a key with records already is confirmed against its newest one)
    // some keys later, and the key is entered later still, by then with both in the cache; so
    // the fetches of many keys overlap instead of following one another.
    constexpr std::size_t record_lag = 16, enter_lag = 32;
    struct t_pending
    {
        std::uint64_t hash;
        std::size_t position;
    };
    std::array<t_pending, enter_lag> pending;
    std::size_t queued = 0;
    const auto fetch_record = [&](const t_pending& p)
    {
        newest_[part_of(p.hash)].find(p.hash,
                                      [&](std::uint32_t r)
                                      {
                                          __builtin_prefetch(&records_[r - 1]);
                                          return true;
                                      });
    };
    const auto enter = [&](const t_pending& p)
    {
        const t_key_code code = records_[p.position].code;
        records_[p.position].previous = newest_[part_of(p.hash)].set(
            p.hash, std::uint32_t(p.position + 1),
            [&](std::uint32_t r) { return records_[r - 1].code == code; });
    };
    for_each_position(
        [&](std::size_t p)
        {
            if (queued >= enter_lag)
                enter(pending[queued % enter_lag]);
            const std::uint64_t hash = key_code::hash_of(records_[p].code);
            pending[queued % enter_lag] = {hash, p};
            newest_[part_of(hash)].prefetch(hash);
            if (queued >= record_lag)
                fetch_record(pending[(queued - record_lag) % enter_lag]);
            ++queued;
        });
    const std::size_t first = queued > enter_lag ? queued - enter_lag : 0;
    for (std::size_t q = queued > record_lag ? queued - record_lag : 0; q < queued; ++q)
        fetch_record(pending[q % enter_lag]);
    for (std::size_t q = first; q < queued; ++q)
        enter(pending[q % enter_lag]);
}

// The texts and records of the parts are copied to their places, each part on a thread of its
// own that also lists the new positions by the part of the newest-record table their keys
// belong to; then one thread for some parts of that table each enters its lists, chunk by chunk
// in order, and adds up the chunks' counts of the same parts of the table below.
void t_mess_list::add_all(std::vector<t_loaded_records>& parts)
{
    const std::size_t first = records_.size();
    std::size_t records = 0, bytes = 0;
    std::vector<std::size_t> record_base, text_base;
    for (const auto& part : parts)
    {
        record_base.push_back(first + records);
        text_base.push_back(texts_.size() + bytes);
        records += part.records.size();
        bytes += part.texts.size();
    }
    if (first + records > most_records)
        throw std::length_error("too many messages");
    if (texts_.size() + bytes >= t_mess_record::longest_arena)
        throw std::length_error("too much message text");
    // An empty store takes the first part's buffers as they are (the parse reserves room in
    // them for the whole load), so that only the other parts are copied.
    const bool adopted = first == 0 && texts_.empty() && removed_ == 0 && !parts.empty();
    if (adopted)
    {
        records_ = std::move(parts[0].records);
        texts_ = std::move(parts[0].texts);
    }
    // Room for the entries of a session beyond the load, so that the first of them does not
    // move every record of a large store to a larger block on the window's thread.
    const std::size_t total = first + records;
    records_.reserve(total + total / 16 + entries_ahead);
    texts_.reserve(texts_.size() + bytes + (texts_.size() + bytes) / 16 + text_bytes_ahead);
    // Neither is written here: the threads that copy the parts touch their pages first.
    records_.resize(total);
    texts_.resize(text_base.empty() ? texts_.size() : text_base.front() + bytes);
    if (removed_ > 0)
        for (std::size_t p = first; p < total; ++p)
        {
            kept_.append();
        }

    const bool parallel = records >= parallel_records && parts.size() > 1;
    // Each task copies an even share of the records that are copied (those of the parts not
    // taken as they are), and lists an even share of all the new records by the part of the
    // newest-record table their keys belong to, counting their keys; it reads the keys where
    // the parse left them, so that no task waits for another's copies.
    const std::size_t tasks = parallel ? parts.size() : 1;
    using t_lists = std::array<std::vector<std::uint32_t>, newest_parts>;
    std::vector<t_lists> by_part(parallel ? tasks : 0);
    std::vector<t_key_count_estimate> keys(tasks);
    const auto part_end = [&](std::size_t i)
    { return i + 1 < parts.size() ? record_base[i + 1] : total; };
    const std::size_t copied_from = adopted ? part_end(0) : first;
    const auto copy_share = [&](std::size_t task)
    {
        const std::size_t share_begin = copied_from + (total - copied_from) * task / tasks;
        const std::size_t share_end = copied_from + (total - copied_from) * (task + 1) / tasks;
        for (std::size_t i = adopted ? 1 : 0; i < parts.size(); ++i)
        {
            const t_loaded_records& part = parts[i];
            const std::size_t begin = std::max(share_begin, record_base[i]);
            const std::size_t end = std::min(share_end, part_end(i));
            if (begin >= end)
                continue;
            const std::size_t a = begin - record_base[i], b = end - record_base[i];
            const std::size_t text_a = part.records[a].text_start();
            const std::size_t text_b =
                b < part.records.size() ? part.records[b].text_start() : part.texts.size();
            if (text_b > text_a)
                std::memcpy(texts_.data() + text_base[i] + text_a, part.texts.data() + text_a,
                            text_b - text_a);
            t_mess_record* out = records_.data() + begin;
            for (std::size_t r = a; r < b; ++r)
                *out++ = t_mess_record(part.records[r].code,
                                       part.records[r].text_start() + text_base[i]);
        }
    };
    const auto list_share = [&](std::size_t task)
    {
        const std::size_t share_begin = first + records * task / tasks;
        const std::size_t share_end = first + records * (task + 1) / tasks;
        for (auto& list : by_part[task])
            list.reserve((share_end - share_begin) / newest_parts * 5 / 4 + 16);
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            const std::size_t begin = std::max(share_begin, record_base[i]);
            const std::size_t end = std::min(share_end, part_end(i));
            // The adopted part's records are in place already.
            const t_mess_record* const source =
                adopted && i == 0 ? records_.data() + record_base[0] : parts[i].records.data();
            for (std::size_t p = begin; p < end; ++p)
            {
                const std::uint64_t hash = key_code::hash_of(source[p - record_base[i]].code);
                keys[task].add(hash);
                by_part[task][part_of(hash)].push_back(std::uint32_t(p));
            }
        }
    };
    if (parallel)
        run_in_parallel(tasks,
                        [&](std::size_t task)
                        {
                            copy_share(task);
                            list_share(task);
                        });
    else
        copy_share(0);
    for (auto& part : parts)
        part.finish();
    // The newest-record table in its size for the new keys, grown at once rather than doubled
    // again and again while it fills; a small load grows it as adds do.
    if (parallel)
        for (std::size_t i = 1; i < keys.size(); ++i)
            keys[0].merge(keys[i]);
    else if (records >= parallel_records)
        for (std::size_t p = first; p < total; ++p)
            keys[0].add(key_code::hash_of(records_[p].code));
    // Each part of the table is sized by the thread that fills it, which so touches its pages
    // first.
    const std::size_t new_keys =
        records >= parallel_records ? keys[0].estimate() / newest_parts : 0;
    // The counts of one part of the table below, from every chunk; an empty part takes the
    // first chunk's as it is.
    const auto add_counts = [&](std::size_t below_part)
    {
        t_below_counts& counts = below_[below_part];
        // Sized once for the keys of all chunks together (which the chunks of a file in no
        // order mostly share, and those of a file in time order mostly do not).
        std::size_t keys_together = 0;
        if (parts.size() > 1 && records >= parallel_records)
        {
            t_key_count_estimate estimate;
            const auto count_key = [&](t_key_code code) { estimate.add(key_code::hash_of(code)); };
            counts.for_each_code(count_key);
            for (const auto& part : parts)
                part.below[below_part].for_each_code(count_key);
            keys_together = estimate.estimate();
        }
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            if (i == 0 && counts.size() == 0)
                counts = std::move(parts[i].below[below_part]);
            else
                counts.add_all(parts[i].below[below_part]);
            if (i == 0)
                counts.reserve(keys_together);
        }
    };
    const std::size_t workers = parallel ? std::min(worker_count(), newest_parts) : 1;
    if (workers > 1)
        run_in_parallel(workers,
                        [&](std::size_t task)
                        {
                            // The copied parts go back to the system on the threads, too.
                            for (std::size_t i = task; i < parts.size(); i += workers)
                            {
                                decltype(parts[i].records)().swap(parts[i].records);
                                decltype(parts[i].texts)().swap(parts[i].texts);
                            }
                            for (std::size_t part = task; part < newest_parts; part += workers)
                            {
                                newest_[part].reserve(newest_[part].size() + new_keys);
                                enter_newest(
                                    [&](const auto& enter)
                                    {
                                        for (const t_lists& lists : by_part)
                                            for (const std::uint32_t p : lists[part])
                                                enter(p);
                                    });
                            }
                            for (std::size_t part = task; part < below_parts; part += workers)
                                add_counts(part);
                        });
    else
    {
        for (t_newest_index& part : newest_)
            part.reserve(part.size() + new_keys);
        enter_newest(
            [&](const auto& enter)
            {
                for (std::size_t p = first; p < records_.size(); ++p)
                    enter(p);
            });
        for (std::size_t part = 0; part < below_parts; ++part)
            add_counts(part);
    }
    parts.clear();
}

std::size_t t_mess_list::position_of(std::size_t index) const
{
    if (removed_ == 0)
        return index;
    std::size_t block = 0, before = 0;
    kept_.find(index, block, before);
    std::size_t p = block * t_kept_counts::block_records;
    for (std::size_t left = before;; ++p)
        if (!records_[p].removed() && left-- == 0)
            return p;
}

void t_mess_list::find_mess(std::int32_t yr, std::int32_t mth, std::int32_t day, std::int32_t hr,
                            std::int32_t qtr_hr, bool& mess_below, std::string& mess) const
{
    mess_below = false;
    mess.clear();
    const auto code = codes_.find_code(t_mess_key{yr, mth, day, hr, qtr_hr});
    if (!code)
        return;
    const std::uint64_t hash = key_code::hash_of(*code);
    const std::uint32_t newest = newest_[part_of(hash)].find(
        hash, [&](std::uint32_t r) { return records_[r - 1].code == *code; });
    if (newest != t_newest_index::none)
        mess = text_at(newest - 1);
    mess_below = below_[below_part_of(*code)].count(*code) > 0;
}

std::optional<std::string_view> t_mess_list::newest_text(const t_mess_key& key) const
{
    const auto code = codes_.find_code(key);
    if (!code)
        return std::nullopt;
    const std::uint64_t hash = key_code::hash_of(*code);
    const std::uint32_t newest = newest_[part_of(hash)].find(
        hash, [&](std::uint32_t r) { return records_[r - 1].code == *code; });
    if (newest == t_newest_index::none)
        return std::nullopt;
    return text_at(newest - 1);
}

void t_mess_list::remove_key(const t_mess_key& key)
{
    const auto found = codes_.find_code(key);
    if (!found)
        return;
    const t_key_code code = *found;
    const std::uint64_t hash = key_code::hash_of(code);
    const auto same_key = [&](std::uint32_t r) { return records_[r - 1].code == code; };
    t_newest_index& newest = newest_[part_of(hash)];
    std::uint32_t record = newest.find(hash, same_key);
    if (record == t_newest_index::none)
        return;
    newest.remove(hash, same_key);

    if (removed_ == 0)
    {
        kept_.reset(records_.size());
    }
    std::uint32_t records = 0;
    while (record != t_newest_index::none)
    {
        const std::size_t p = record - 1;
        removed_bytes_ += text_at(p).size();
        record = records_[p].previous;
        records_[p].code = key_code::none;
        records_[p].previous = t_newest_index::none;
        kept_.remove(p);
        ++records;
    }
    removed_ += records;
    codes_.for_each_enclosing(code,
                              [&](t_key_code outer) { below_of(outer).subtract(outer, records); });

    if (2 * removed_ > records_.size() || 2 * removed_bytes_ > texts_.size())
        compact();
}

// Every kept record keeps its order and its text; positions change, so the chains and the
// newest-record table are renumbered.
void t_mess_list::compact()
{
    std::vector<std::uint32_t> moved_to(records_.size(), t_newest_index::none);
    std::vector<char, t_bulk_allocator<char>> texts;
    const std::size_t kept_bytes = texts_.size() - removed_bytes_;
    texts.reserve(kept_bytes + kept_bytes / 16 + text_bytes_ahead);
    std::size_t kept = 0;
    for (std::size_t p = 0; p < records_.size(); ++p)
    {
        if (records_[p].removed())
            continue;
        const std::string_view text = text_at(p);
        t_mess_record record = records_[p];
        record.set_text_start(texts.size());
        texts.insert(texts.end(), text.begin(), text.end());
        moved_to[p] = std::uint32_t(kept + 1);
        records_[kept++] = record;
    }
    // The records in a block of their own size, with room for a session's entries as after a
    // load.
    decltype(records_) records;
    records.reserve(kept + kept / 16 + entries_ahead);
    records.assign(records_.begin(), records_.begin() + std::ptrdiff_t(kept));
    records_.swap(records);
    texts_ = std::move(texts);
    for (t_mess_record& record : records_)
        if (record.previous != t_newest_index::none)
            record.previous = moved_to[record.previous - 1];
    for (t_newest_index& part : newest_)
        part.renumber([&](std::uint32_t r) { return moved_to[r - 1]; });
    kept_.clear();
    removed_ = 0;
    removed_bytes_ = 0;
}

void delete_mess(t_mess_list& list, std::int32_t yr, std::int32_t mth, std::int32_t day,
                 std::int32_t hr, std::int32_t qtr_hr)
{
    list.remove_key(t_mess_key{yr, mth, day, hr, qtr_hr});
}

void t_mess_list::newest_texts(const t_mess_key* keys, std::size_t count,
                               std::optional<std::string_view>* texts) const
{
    // In groups: each group's table slots are fetched, then the records they name, then the
    // texts, each step for the whole group before the next, so that the fetches overlap.
    constexpr std::size_t group = 32;
    std::array<std::uint64_t, group> hashes;
    std::array<std::optional<t_key_code>, group> codes;
    for (std::size_t first = 0; first < count; first += group)
    {
        const std::size_t n = std::min(group, count - first);
        for (std::size_t i = 0; i < n; ++i)
        {
            codes[i] = codes_.find_code(keys[first + i]);
            if (!codes[i])
                continue;
            hashes[i] = key_code::hash_of(*codes[i]);
            newest_[part_of(hashes[i])].prefetch(hashes[i]);
        }
        // The records the slots name, fetched without waiting for them.
        for (std::size_t i = 0; i < n; ++i)
            if (codes[i])
                newest_[part_of(hashes[i])].find(hashes[i],
                                                 [&](std::uint32_t r)
                                                 {
                                                     __builtin_prefetch(&records_[r - 1]);
                                                     return true;
                                                 });
        for (std::size_t i = 0; i < n; ++i)
        {
            std::optional<std::string_view>& text = texts[first + i];
            text.reset();
            if (!codes[i])
                continue;
            const t_key_code code = *codes[i];
            const std::uint32_t newest = newest_[part_of(hashes[i])].find(
                hashes[i], [&](std::uint32_t r) { return records_[r - 1].code == code; });
            if (newest == t_newest_index::none)
                continue;
            text = text_at(newest - 1);
            __builtin_prefetch(text->data());
        }
    }
}
