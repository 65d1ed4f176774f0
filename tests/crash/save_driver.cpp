// The program's own save and start-up backup, run on their own, for the crash-consistency
// script, which kills this process at random moments and checks the files it leaves.
//
//   save_driver save DATA BACKUP VERSION LINES   writes LINES messages of VERSION (0 or 1)
//                                                in place of DATA
//   save_driver load DATA BACKUP                 reads DATA, which rewrites BACKUP
//
// Before its work it clears the temporaries of saves cut short, as the program does at start,
// and prints "ready" once nothing but the file work is left to do.
#include "messages/t_mess_file.h"
#include "platform/stale_temporaries.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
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
    std::cerr << "usage: save_driver save DATA BACKUP VERSION LINES | load DATA BACKUP\n";
    return 2;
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
