// The data files of the benchmarks that measure the program against its floors at 10 000 to
// 10 000 000 messages, in two shapes: "repeated", random blocks of all five levels in four years
// (so that many messages share a block, as a busy diary's do), and "distinct", every message in
// a quarter hour of its own, one after another. Texts are words of 12 to 60 bytes, some of them
// accented. Every block lies after bench_now, so nothing expires. The files live in a folder of
// this process that goes at exit, one file at a time: asking for another removes the last.
#pragma once

#include "platform/t_date_time.h"
#include "t_random_blocks.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

enum class t_store_shape
{
    repeated,
    distinct
};

inline const char* shape_name(t_store_shape shape)
{
    return shape == t_store_shape::repeated ? "repeated" : "distinct";
}

// 1 January 2029, 00:00: every block of the files begins later.
inline t_date_time bench_now()
{
    return encode_date(2029, 1, 1);
}

// The lines of a file of n messages of the shape, one at a time, as the program writes them.
class t_bench_lines
{
public:
    explicit t_bench_lines(t_store_shape shape) : shape_(shape) {}

    // One whole line with its CR LF.
    std::string next()
    {
        int yr, mth, day, hr, qtr_hr;
        if (shape_ == t_store_shape::repeated)
        {
            const t_random_block b = blocks_.next();
            yr = b.yr, mth = b.mth, day = b.day, hr = b.hr, qtr_hr = b.qtr_hr;
        }
        else
        {
            const t_date_parts p = decode_date_time(quarter_);
            yr = p.year, mth = p.month, day = p.day, hr = p.hour, qtr_hr = p.minute;
            quarter_ = quarter_ + std::chrono::minutes(15);
        }
        char fields[64];
        const int length =
            std::snprintf(fields, sizeof fields, "%6d%4d%4d%4d%4d ", yr, mth, day, hr, qtr_hr);
        std::string line(fields, std::size_t(length));
        line += blocks_.next_text(12, 60);
        line += "\r\n";
        return line;
    }

private:
    t_store_shape shape_;
    t_random_blocks blocks_{20290101, 2029, 4};
    t_date_time quarter_ = encode_date(2029, 1, 1) + std::chrono::hours(24);
};

class t_bench_data_files
{
public:
    t_bench_data_files() { std::filesystem::create_directories(folder_); }
    t_bench_data_files(const t_bench_data_files&) = delete;
    t_bench_data_files& operator=(const t_bench_data_files&) = delete;
    ~t_bench_data_files()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    const std::filesystem::path& folder() const { return folder_; }

    // The path of the data file "horavex.dat" of n messages of shape, written on first use.
    std::string data_file(std::int64_t n, t_store_shape shape)
    {
        const std::string path = (folder_ / "horavex.dat").string();
        if (n == made_n_ && shape == made_shape_)
            return path;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        t_bench_lines lines(shape);
        std::string buffer;
        for (std::int64_t i = 0; i < n; ++i)
        {
            buffer += lines.next();
            if (buffer.size() > (1 << 20))
            {
                out.write(buffer.data(), std::streamsize(buffer.size()));
                buffer.clear();
            }
        }
        out.write(buffer.data(), std::streamsize(buffer.size()));
        out.close();
        made_n_ = n;
        made_shape_ = shape;
        return path;
    }

private:
    std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("horavex-bench-" + std::to_string(getpid()));
    std::int64_t made_n_ = -1;
    t_store_shape made_shape_ = t_store_shape::repeated;
};

// The sizes and how often each is measured: more often where one run is short.
constexpr std::int64_t bench_sizes[] = {10'000, 100'000, 1'000'000, 10'000'000};
inline int bench_iterations(std::int64_t n)
{
    return n <= 100'000 ? 10 : n <= 1'000'000 ? 3 : 1;
}
