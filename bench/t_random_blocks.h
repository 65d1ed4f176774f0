// Random blocks for the benchmarks' messages: blocks of all five levels in a run of years,
// drawn from a seeded generator so that every run of a benchmark gets the same ones.
#pragma once

#include "platform/t_date_time.h"

#include <cstdint>
#include <random>

// A block's key: the components below its level are -1.
struct t_random_block
{
    int yr;
    int mth;
    int day;
    int hr;
    int qtr_hr;
};

class t_random_blocks
{
public:
    // Blocks in the `years` years from first_yr on.
    t_random_blocks(std::uint32_t seed, int first_yr, int years)
        : random(seed), first_yr(first_yr), years(unsigned(years))
    {
    }

    // The year, then the level (year to quarter hour, each as likely), then the month, day,
    // hour and quarter hour that the level has; the day is always one its month has.
    t_random_block next()
    {
        t_random_block b{};
        b.yr = first_yr + int(random() % years);
        const int level = int(random() % 5);
        b.mth = level >= 1 ? 1 + int(random() % 12) : -1;
        b.day = level >= 2 ? 1 + int(random() % unsigned(days_in_month(b.yr, b.mth))) : -1;
        b.hr = level >= 3 ? int(random() % 24) : -1;
        b.qtr_hr = level >= 4 ? int(random() % 4) * 15 : -1;
        return b;
    }

private:
    std::mt19937 random;
    int first_yr;
    unsigned years;
};
