// The program's own save and start-up backup, run on their own, for the crash-consistency
// script, which kills this process at random moments and checks the files it leaves.
//
//   save_driver save DATA BACKUP VERSION LINES   writes LINES messages of VERSION (0 or 1)
//                                                in place of DATA
//   save_driver load DATA BACKUP                 reads DATA, which rewrites BACKUP
//   save_driver entries DATA BACKUP COUNT ACKS REWRITES
//                                                reads DATA and its journal, then enters COUNT
//                                                messages one at a time as the program does
//                                                (each in the journal, the data file rewritten
//                                                in the background when the journal has grown
//                                                past 4 KiB), appending the number of each to
//                                                ACKS once it is on the disk; then closes as the
//                                                program does (data file whole, journal gone).
//                                                REWRITES gets "begins"/"ends" around each
//                                                rewrite of the data file.
//   save_driver check DATA BACKUP LINES          reads DATA and its journal as a start-up does
//                                                and says "<entries>" when it holds the LINES
//                                                messages of a save and entries 0 .. n-1 after
//                                                them, each once; anything else fails
//
// Before its work it clears the temporaries of saves cut short, as the program does at start,
// and prints "ready" once nothing but the file work is left to do.
#include "messages/data_file_rewrite.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "messages/t_mess_saver.h"
#include "platform/stale_temporaries.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace
{
// Every message lies far in the future, so none expires at a load.
t_mess_list messages(int version, long lines)
{
    t_mess_list list;
    for (long i = 0; i < lines; ++i)
        list.add(t_list_itm("version " + std::to_string(version) + " message " + std::to_string(i) +
                                " of the crash-consistency run",
                            int(2090 + i % 9), int(1 + i % 12), int(1 + i % 28), int(i % 24),
                            int(i % 4 * 15)));
    return list;
}

int usage()
{
    std::cerr << "usage: save_driver save DATA BACKUP VERSION LINES | load DATA BACKUP | entries "
                 "DATA BACKUP COUNT ACKS REWRITES | check DATA BACKUP LINES\n";
    return 2;
}

const t_date_time now = encode_date(2025, 1, 1);
const t_date_time cutoff = now - std::chrono::hours(24 * 7);
constexpr std::string_view entry_prefix = "entry ";

// Entry k in a quarter hour of its own, from 2095 on.
t_list_itm entry(long k)
{
    return t_list_itm(std::string(entry_prefix) + std::to_string(k), int(2095 + k / (96 * 28 * 12)),
                      int(1 + k / (96 * 28) % 12), int(1 + k / 96 % 28), int(k / 4 % 24),
                      int(k % 4 * 15));
}

// The store as a start-up reads it: the data file with its journal replayed.
t_mess_list read_back(t_mess_file& file, const std::string& data)
{
    auto loaded = file.load(7, now);
    if (!loaded.error.empty())
        throw std::runtime_error(loaded.error);
    t_mess_journal journal(data);
    journal.replay(loaded.list, cutoff);
    return std::move(loaded.list);
}

int enter_entries(const std::string& data, const std::string& backup, long count,
                  const std::string& acks_name, const std::string& rewrites_name)
{
    t_mess_file file(data, backup);
    t_mess_journal journal(data);
    auto loaded = file.load(7, now);
    if (!loaded.error.empty())
        throw std::runtime_error(loaded.error);
    journal.replay(loaded.list, cutoff);
    t_mess_list store = std::move(loaded.list);
    long next = 0;
    for (const t_list_itm& item : store.items())
        next += item.mess.starts_with(entry_prefix) ? 1 : 0;
    std::ofstream acks(acks_name, std::ios::app);
    std::ofstream rewrites(rewrites_name, std::ios::app);
    {
        t_mess_saver saver(
            std::chrono::milliseconds(0), journal,
            [&](std::uint64_t covered, std::uint64_t,
                const t_atomic_file_writer::t_commit_hooks& hooks)
            {
                rewrites << "begins" << std::endl;
                t_mess_list written;
                rewrite_data_file(file, journal, covered, hooks, written);
                rewrites << "ends" << std::endl;
            },
            [](const std::string&) {}, t_rewrite_limits{4096, std::chrono::minutes(10)});
        std::cout << "ready" << std::endl;
        for (long k = next; k < next + count; ++k)
        {
            const t_list_itm item = entry(k);
            store.add(item);
            saver.added(item);
            if (const std::string error = saver.wait_until_written(); !error.empty())
                throw std::runtime_error(error);
            acks << k << std::endl;
        }
    }
    rewrites << "begins" << std::endl;
    const auto hooks = journal.rewrite_hooks(journal.appended_total());
    file.save(store, &hooks);
    journal.remove();
    rewrites << "ends" << std::endl;
    return 0;
}

int check(const std::string& data, const std::string& backup, long lines)
{
    t_mess_file file(data, backup);
    const t_mess_list store = read_back(file, data);
    long saved = 0, entries = 0;
    for (const t_list_itm& item : store.items())
    {
        if (!item.mess.starts_with(entry_prefix))
        {
            if (entries > 0)
                return std::cerr << "a saved message after the entries\n", 1;
            ++saved;
        }
        else if (item.mess != entry(entries).mess)
            return std::cerr << "entry " << entries << " is \"" << item.mess << "\"\n", 1;
        else
            ++entries;
    }
    if (saved != lines)
        return std::cerr << saved << " saved messages instead of " << lines << "\n", 1;
    std::cout << entries << std::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return usage();
    const std::string mode = argv[1];
    const std::string data = argv[2];
    const std::string backup = argv[3];
    try
    {
        remove_stale_temporaries(std::filesystem::path(data).parent_path().string());
        t_mess_file file(data, backup);
        if (mode == "save" && argc == 6)
        {
            const t_mess_list list = messages(std::atoi(argv[4]), std::atol(argv[5]));
            std::cout << "ready" << std::endl;
            file.save(list);
        }
        else if (mode == "entries" && argc == 7)
            return enter_entries(data, backup, std::atol(argv[4]), argv[5], argv[6]);
        else if (mode == "check" && argc == 5)
            return check(data, backup, std::atol(argv[4]));
        else if (mode == "load")
        {
            std::cout << "ready" << std::endl;
            const auto loaded = file.load(7, encode_date(2025, 1, 1));
            if (!loaded.error.empty())
            {
                std::cerr << loaded.error << "\n";
                return 1;
            }
        }
        else
            return usage();
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
