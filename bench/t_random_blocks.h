// The benchmarks' random messages: blocks of all five levels in a run of years and texts of
// words, some of them accented, drawn from a seeded generator so that every run of a benchmark
// gets the same ones.
#pragma once

#include "platform/t_date_time.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <random>
#include <string>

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
    // Blocks in the `years` years from first_yr on; level_weights are how likely each level is,
    // from the year to the quarter hour (each as likely unless given).
    t_random_blocks(std::uint32_t seed, int first_yr, int years,
                    std::array<unsigned, 5> level_weights = {1, 1, 1, 1, 1})
        : random(seed), first_yr(first_yr), years(unsigned(years)), level_weights(level_weights)
    {
    }

    // The year, then the level, then the month, day, hour and quarter hour that the level has;
    // the day is always one its month has.
    t_random_block next()
    {
        t_random_block b{};
        b.yr = first_yr + int(random() % years);
        const int level = next_level();
        b.mth = level >= 1 ? 1 + int(random() % 12) : -1;
        b.day = level >= 2 ? 1 + int(random() % unsigned(days_in_month(b.yr, b.mth))) : -1;
        b.hr = level >= 3 ? int(random() % 24) : -1;
        b.qtr_hr = level >= 4 ? int(random() % 4) * 15 : -1;
        return b;
    }

    // Words to a length between min_length and max_length bytes, cut at a character's start
    // so that the text stays UTF-8.
    std::string next_text(std::size_t min_length, std::size_t max_length)
    {
        static constexpr const char* words[] = {
            "car",     "service",  "dentist", "call",   "Anna",  "meeting", "lunch",  "café",
            "crème",   "brûlée",   "Zoë",     "naïve",  "São",   "Paulo",   "Ärger",  "Straße",
            "bills",   "garden",   "train",   "to",     "with",  "the",     "and",    "school",
            "pick",    "up",       "Müller",  "façade", "piano", "lesson",  "review", "budget",
            "Øresund", "birthday", "gym",     "visit"};
        const std::size_t wanted = min_length + random() % (max_length - min_length + 1);
        std::string text;
        while (text.size() < wanted)
        {
            if (!text.empty())
                text += ' ';
            text += words[random() % std::size(words)];
        }
        std::size_t cut = wanted;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        text.resize(cut);
        return text;
    }

private:
    int next_level()
    {
        const unsigned total = std::accumulate(level_weights.begin(), level_weights.end(), 0u);
        unsigned roll = unsigned(random() % total);
        int level = 0;
        while (roll >= level_weights[std::size_t(level)])
            roll -= level_weights[std::size_t(level++)];
        return level;
    }

    std::mt19937 random;
    int first_yr;
    unsigned years;
    std::array<unsigned, 5> level_weights;
};
