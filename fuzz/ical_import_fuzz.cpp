// Feeds arbitrary bytes to the iCalendar import as a file's contents, in one of four zones, then
// exports what it added and imports that into an empty store: every message must come back on
// its block with its text, and importing the export into the store it came from adds nothing.
// The import's own bounds keep any input short; the fuzzer's timeout catches one that is not.
#include "messages/blk_date_time.h"
#include "messages/ical_exchange.h"
#include "messages/mess_entry.h"
#include "messages/t_mess_key.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
void check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "iCalendar round trip broken: %s\n", what);
        std::abort();
    }
}

using t_keyed = std::vector<std::pair<t_mess_key, std::string>>;

template <typename t_items> t_keyed sorted_keyed(const t_items& items)
{
    t_keyed out;
    for (const auto& item : items)
        out.emplace_back(t_mess_key::of(item), std::string(item.mess));
    std::sort(out.begin(), out.end(),
              [](const auto& a, const auto& b)
              {
                  const auto ka = std::tie(a.first.yr, a.first.mth, a.first.day, a.first.hr,
                                           a.first.qtr_hr, a.second);
                  const auto kb = std::tie(b.first.yr, b.first.mth, b.first.day, b.first.hr,
                                           b.first.qtr_hr, b.second);
                  return ka < kb;
              });
    return out;
}

// The calendar's zone is the process's, as in the program: TZ is set once per zone.
const char* const zones[] = {"UTC", "Europe/Berlin", "America/New_York", "Asia/Kolkata"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* zone = zones[size > 0 ? data[0] % 4 : 0];
    static std::string current;
    if (current != zone)
    {
        setenv("TZ", zone, 1);
        tzset();
        current = zone;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    // 20 March 2031, 10:40: the calendar shows 2031 to 2034.
    const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);
    const t_ical_import_options options{zone, now, 2031};

    const t_ical_import_result first = import_icalendar(text, t_mess_list{}, options);
    if (!first.error.empty())
    {
        check(first.added.empty(), "a refused file added messages");
        return 0;
    }
    t_mess_list store;
    for (const t_list_itm& item : first.added)
    {
        check(!item.mess.empty(), "an empty text was added");
        check(try_blk_date_time(item.yr, item.mth, item.day, item.hr, item.qtr_hr).has_value(),
              "a message on a block that does not exist");
        check(item.yr >= 2031 && item.yr <= 2034, "a message outside the years shown");
        enter_mess_text(store, t_mess_key::of(item), item.mess);
    }
    check(import_summary("f.ics", first).rfind("From f.ics: ", 0) == 0, "summary");

    // What the export gives back: the text each block shows.
    const std::string exported = export_icalendar(store, {zone, now});
    const t_ical_import_result back = import_icalendar(exported, t_mess_list{}, options);
    check(back.error.empty(), "our own export was refused");
    t_mess_list shown;
    for (const t_list_itm& item : first.added)
    {
        const t_mess_key key = t_mess_key::of(item);
        delete_mess(shown, key.yr, key.mth, key.day, key.hr, key.qtr_hr);
        shown.add(item);
    }
    check(sorted_keyed(back.added) == sorted_keyed(shown.items()),
          "the export does not read back as the blocks' messages");
    const t_ical_import_result again = import_icalendar(exported, store, options);
    check(again.added.empty(), "importing our own export into its store added messages");
    return 0;
}
