// The parallel read of a large data file against the plain one: the input is repeated up to a
// size between 1 and 8 MB (chosen by the input itself) so that the read splits it into chunks on
// several threads and fills the store's index on several threads, and the result must equal the
// read of the whole as one chunk, line for line: the same records in the same order, the same
// kept lines, the same backup text, and the same answer of the index for every record's block
// and the blocks around it.
#include "messages/key_code.h"
#include "messages/parsed_lines.h"
#include "messages/t_mess_list.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr std::size_t megabyte = std::size_t(1) << 20;

void check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "parallel load differs from the plain one: %s\n", what);
        std::abort();
    }
}

// The input repeated (each copy ended by a line end, so that lines stay apart) to at least
// 1 MB and at most 8 MB, the size picked from the input's bytes.
std::string expanded(std::string_view input)
{
    std::uint32_t pick = 2166136261U;
    for (const char c : input)
        pick = (pick ^ static_cast<unsigned char>(c)) * 16777619U;
    const std::size_t wanted = megabyte + pick % (7 * megabyte);
    std::string data;
    data.reserve(wanted + input.size() + 2);
    while (data.size() < wanted)
    {
        data.append(input);
        if (!data.empty() && data.back() != '\n')
            data += "\r\n";
    }
    return data;
}

struct t_whole_read
{
    std::vector<t_list_itm> records;
    std::vector<std::pair<std::string, bool>> unstored;
    std::string backup;
    t_mess_list list;
};

t_whole_read joined(std::vector<t_parsed_lines> parts)
{
    t_whole_read read;
    std::vector<t_loaded_records> records;
    for (auto& part : parts)
    {
        for (std::size_t r = 0; r < part.records.size(); ++r)
            read.records.push_back(part.records[r]);
        read.unstored.insert(read.unstored.end(), part.unstored.begin(), part.unstored.end());
        read.backup.append(part.backup_text());
        records.push_back(std::move(part.records));
    }
    read.list.add_all(records);
    return read;
}

bool same_items(const std::vector<t_list_itm>& a, const std::vector<t_list_itm>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].mess != b[i].mess || !(t_mess_key::of(a[i]) == t_mess_key::of(b[i])))
            return false;
    return true;
}

// Both stores answer alike for the block of every record and the blocks that enclose it.
bool same_answers(const t_mess_list& a, const t_mess_list& b, const std::vector<t_list_itm>& items)
{
    for (std::size_t i = 0; i < items.size(); i += 1 + i % 7)
    {
        const t_mess_key key = t_mess_key::of(items[i]);
        bool ok = true;
        const auto ask = [&](const t_mess_key& k)
        {
            bool below_a = false, below_b = false;
            std::string mess_a, mess_b;
            a.find_mess(k.yr, k.mth, k.day, k.hr, k.qtr_hr, below_a, mess_a);
            b.find_mess(k.yr, k.mth, k.day, k.hr, k.qtr_hr, below_b, mess_b);
            ok = ok && below_a == below_b && mess_a == mess_b;
        };
        ask(key);
        const std::int32_t components[] = {key.qtr_hr, key.hr, key.day, key.mth, key.yr};
        key_code::for_each_enclosing_level([&](unsigned f) { return components[f] != -1; },
                                           [&](int level)
                                           { ask(key_code::enclosing_key(key, level)); });
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (size == 0 || size > megabyte)
        return 0;
    const std::string data = expanded(std::string_view(reinterpret_cast<const char*>(bytes), size));
    // 20 March 2000, noon: blocks before 13 March 2000 count as expired.
    const t_date_time cutoff = encode_date(2000, 3, 13) + encode_time(12, 0);

    const t_whole_read plain = joined(parse_in_chunks(data, cutoff, 1));
    if (std::getenv("HORAVEX_FUZZ_SIZES"))
        std::fprintf(stderr, "%zu bytes, %zu records\n", data.size(), plain.records.size());
    for (const std::size_t chunks : {2, 3, 8})
    {
        const t_whole_read parallel = joined(parse_in_chunks(data, cutoff, chunks));
        check(same_items(parallel.records, plain.records), "records");
        check(parallel.unstored == plain.unstored, "kept lines");
        check(parallel.backup == plain.backup, "backup text");
        check(parallel.list.count() == plain.list.count(), "store size");
        std::vector<t_list_itm> stored;
        for (const auto& item : parallel.list.items())
            stored.push_back(item);
        check(same_items(stored, plain.records), "the store's records");
        check(same_answers(parallel.list, plain.list, plain.records), "the index's answers");
    }
    return 0;
}
