// The bulk fill of the index in two passes. First every run (on threads of its own) lists, for
// each part of the index, which of its records' keys belong there, as the record's place in
// the run and the key's level. Then every thread enters the lists of its parts, run by run in
// order, so that the newest record of a key is the last one entered.
#include "messages/index_fill.h"

#include "platform/parallel_work.h"

#include <array>
#include <cstdint>

namespace
{
using t_part_lists = std::array<std::vector<std::uint32_t>, t_mess_index::part_count>;

// A record's place in its run and a key level (0 for its own key) in one list entry.
constexpr unsigned level_bits = 3;
// Runs longer than this cannot be listed in entries of 32 bits; they are entered in one pass.
constexpr std::size_t longest_listed_run = std::size_t(1) << (32 - level_bits);

// Enters keys into the index a few keys after asking the processor for their slots, so that
// the cache misses of many keys overlap.
class t_prefetching_filler
{
public:
    explicit t_prefetching_filler(t_mess_index& index) : index_(index) {}
    t_prefetching_filler(const t_prefetching_filler&) = delete;
    t_prefetching_filler& operator=(const t_prefetching_filler&) = delete;
    ~t_prefetching_filler()
    {
        for (std::size_t i = count_ > ahead ? count_ - ahead : 0; i < count_; ++i)
            enter(pending_[i % ahead]);
    }

    // newest: one more than the position of a record with exactly key; 0 for a record below it.
    void add(const t_mess_key& key, std::size_t newest)
    {
        t_pending& slot = pending_[count_++ % ahead];
        if (count_ > ahead)
            enter(slot);
        slot = {key, t_key_index::hash_of(key), newest, &index_.part(t_mess_index::part_of(key))};
        slot.part->prefetch(slot.hash);
    }

private:
    struct t_pending
    {
        t_mess_key key;
        std::size_t hash;
        std::size_t newest;
        t_key_index* part;
    };
    static constexpr std::size_t ahead = 16;

    static void enter(const t_pending& p)
    {
        if (p.newest != 0)
            p.part->set_newest(p.key, p.hash, p.newest);
        else
            p.part->add_below(p.key, p.hash);
    }

    t_mess_index& index_;
    std::array<t_pending, ahead> pending_;
    std::size_t count_ = 0;
};

void fill_in_one_pass(t_mess_index& index, const std::vector<std::vector<t_list_itm>>& runs,
                      std::size_t first)
{
    t_prefetching_filler filler(index);
    std::size_t position = first;
    for (const auto& run : runs)
        for (const auto& record : run)
        {
            const t_mess_key key = t_mess_key::of(record);
            filler.add(key, ++position);
            t_mess_index::for_each_enclosing(key, [&](const t_mess_key& outer)
                                             { filler.add(outer, 0); });
        }
}

t_part_lists list_by_part(const std::vector<t_list_itm>& run)
{
    t_part_lists lists;
    for (auto& list : lists)
        list.reserve(run.size() * 5 / t_mess_index::part_count + 16);
    for (std::uint32_t place = 0; place < run.size(); ++place)
    {
        const t_mess_key key = t_mess_key::of(run[place]);
        lists[t_mess_index::part_of(key)].push_back(place << level_bits);
        t_mess_index::for_each_enclosing_level(
            key,
            [&](int level)
            {
                lists[t_mess_index::part_of(t_mess_index::enclosing_key(key, level))].push_back(
                    place << level_bits | std::uint32_t(level));
            });
    }
    return lists;
}

void fill_part(t_mess_index& index, std::size_t part,
               const std::vector<std::vector<t_list_itm>>& runs,
               const std::vector<t_part_lists>& lists, std::size_t first)
{
    t_prefetching_filler filler(index);
    std::size_t position = first;
    for (std::size_t r = 0; r < runs.size(); ++r)
    {
        for (const std::uint32_t entry : lists[r][part])
        {
            const std::uint32_t place = entry >> level_bits;
            const int level = int(entry & ((1U << level_bits) - 1));
            const t_mess_key key = t_mess_key::of(runs[r][place]);
            if (level == 0)
                filler.add(key, position + place + 1);
            else
                filler.add(t_mess_index::enclosing_key(key, level), 0);
        }
        position += runs[r].size();
    }
}
} // namespace

void fill_index(t_mess_index& index, const std::vector<std::vector<t_list_itm>>& runs,
                std::size_t first, std::size_t workers)
{
    bool listable = true;
    for (const auto& run : runs)
        listable = listable && run.size() < longest_listed_run;
    if (workers <= 1 || !listable)
    {
        fill_in_one_pass(index, runs, first);
        return;
    }
    std::vector<t_part_lists> lists(runs.size());
    run_in_parallel(runs.size(), [&](std::size_t r) { lists[r] = list_by_part(runs[r]); });
    run_in_parallel(workers,
                    [&](std::size_t worker)
                    {
                        for (std::size_t part = worker; part < t_mess_index::part_count;
                             part += workers)
                            fill_part(index, part, runs, lists, first);
                    });
}
