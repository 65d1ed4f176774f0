// The iCalendar import on the shapes that once kept it busy for seconds or minutes, each to stay
// well under a second now: rules that fit no month, thousands of every-second rules, a 16 MB
// line, two million parameters; and a large plain calendar as the yardstick of honest work.
#include "messages/ical_exchange.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const t_date_time now = encode_date(2031, 3, 20) + encode_time(10, 40);

std::string calendar(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

std::string event(int n, const std::string& lines)
{
    return "BEGIN:VEVENT\r\nUID:e" + std::to_string(n) + "@example.org\r\n" + lines +
           "END:VEVENT\r\n";
}

std::string repeated(int count, const std::string& lines)
{
    std::string events;
    for (int i = 0; i < count; ++i)
        events += event(i, lines);
    return calendar(events);
}

void import_text(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
    {
        const auto result = import_icalendar(text, t_mess_list{}, {"Europe/Berlin", now, 2031});
        benchmark::DoNotOptimize(result.added.size());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
} // namespace

static void rules_that_fit_no_month(benchmark::State& state)
{
    import_text(state, repeated(60, "DTSTART:20310331T090000Z\r\nRRULE:FREQ=MONTHLY;"
                                    "BYMONTHDAY=31;BYMONTH=2,4,6,9,11\r\nSUMMARY:Never\r\n"));
}
BENCHMARK(rules_that_fit_no_month)->Unit(benchmark::kMillisecond);

static void rules_of_every_second(benchmark::State& state)
{
    import_text(state, repeated(2000, "DTSTART:20310401T090000Z\r\nRRULE:FREQ=SECONDLY\r\n"
                                      "SUMMARY:Tick\r\n"));
}
BENCHMARK(rules_of_every_second)->Unit(benchmark::kMillisecond);

static void a_16_mb_line(benchmark::State& state)
{
    import_text(state, repeated(1, "DTSTART:20310401T090000Z\r\nSUMMARY:" +
                                       std::string(16u << 20, 'x') + "\r\n"));
}
BENCHMARK(a_16_mb_line)->Unit(benchmark::kMillisecond);

static void two_million_parameters(benchmark::State& state)
{
    std::string parameters;
    for (int i = 0; i < 2'000'000; ++i)
        parameters += ";X-A=1";
    import_text(state,
                repeated(1, "DTSTART:20310401T090000Z\r\nSUMMARY" + parameters + ":text\r\n"));
}
BENCHMARK(two_million_parameters)->Unit(benchmark::kMillisecond);

// 20 000 one-time events: what an honest large calendar costs.
static void twenty_thousand_events(benchmark::State& state)
{
    std::string events;
    for (int i = 0; i < 20000; ++i)
        events += event(i, "DTSTART:20320" + std::to_string(1 + i % 9) + (i % 28 < 9 ? "0" : "") +
                               std::to_string(1 + i % 28) + "T090000Z\r\nSUMMARY:Event " +
                               std::to_string(i) + "\r\n");
    import_text(state, calendar(events));
}
BENCHMARK(twenty_thousand_events)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
