// Feeds arbitrary bytes to the data file as its contents, then loads, saves and loads again:
// the second load must give the same messages and the same kept lines as the first, the save
// after it the same bytes, and the backup of a file written by the program must equal it.
#include "messages/t_mess_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
// A folder of this process for the two files, removed at exit.
struct t_work_folder
{
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("horavex-data-file-fuzz-" + std::to_string(getpid()));
    t_work_folder() { std::filesystem::create_directories(path); }
    ~t_work_folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::filesystem::path& work_folder()
{
    static const t_work_folder folder;
    return folder.path;
}

std::string read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "data file round trip broken: %s\n", what);
        std::abort();
    }
}

bool same_records(const t_mess_list& a, const t_mess_list& b)
{
    if (a.count() != b.count())
        return false;
    for (std::size_t i = 0; i < a.count(); ++i)
        if (a[i].mess != b[i].mess || a[i].yr != b[i].yr || a[i].mth != b[i].mth ||
            a[i].day != b[i].day || a[i].hr != b[i].hr || a[i].qtr_hr != b[i].qtr_hr)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto data_file = work_folder() / "horavex.dat";
    const auto backup_file = work_folder() / "horavex.bak";
    const auto archive_file = work_folder() / "horavex.expired";
    std::filesystem::remove(archive_file);
    std::ofstream(data_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    // 20 March 2000, noon: keys before 13 March 2000 expire.
    const t_date_time now = encode_date(2000, 3, 20) + encode_time(12, 0);
    t_mess_file file(data_file.string(), backup_file.string());
    const auto first = file.load(7, now);
    check(first.error.empty(), "first load reported an error");
    check(first.bad_line_count == first.bad_lines.size(), "bad line count");
    const std::string archived = read_bytes(archive_file);
    check(std::size_t(std::count(archived.begin(), archived.end(), '\n')) == first.expired_count,
          "the archive does not hold every expired line");
    file.save(first.list);
    const std::string saved = read_bytes(data_file);

    t_mess_file again(data_file.string(), backup_file.string());
    const auto second = again.load(7, now);
    check(second.error.empty(), "second load reported an error");
    check(same_records(first.list, second.list), "messages differ after the round trip");
    check(first.bad_lines == second.bad_lines, "kept lines differ after the round trip");
    check(read_bytes(backup_file) == saved, "backup of a saved file differs from it");
    again.save(second.list);
    check(read_bytes(data_file) == saved, "saving again changed the file");
    return 0;
}
