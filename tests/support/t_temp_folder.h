// A fresh folder for one test's files, removed with everything in it when the test is done,
// and whole-file reading and writing for checking files byte for byte. Plain C++, so the unit
// tests of the core and the Qt tests share it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>

class t_temp_folder
{
public:
    // Makes a new, empty folder in the system's temporary folder; throws std::runtime_error
    // when none can be made.
    t_temp_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "horavex-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        path_ = pattern;
    }
    t_temp_folder(const t_temp_folder&) = delete;
    t_temp_folder& operator=(const t_temp_folder&) = delete;
    ~t_temp_folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& path() const { return path_; }
    // The folder's name with a closing '/', the form the program's folder names take.
    std::string name() const { return path_.string() + "/"; }
    // The full name of the file (or folder) called `file_name` inside the folder.
    std::string file(const std::string& file_name) const { return (path_ / file_name).string(); }

    // The names in the folder (or in a folder below it).
    std::set<std::string> entries(const std::string& below = "") const
    {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_ / below))
            names.insert(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

// The whole file as it is on disk; empty when it cannot be read.
inline std::string read_bytes(const std::filesystem::path& file_name)
{
    std::ifstream in(file_name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the file's contents by `bytes`, exactly.
inline void write_bytes(const std::filesystem::path& file_name, const std::string& bytes)
{
    std::ofstream(file_name, std::ios::binary | std::ios::trunc) << bytes;
}

// The permission bits of the file itself (of a link's target when follow is true); 0 when it
// is not there.
inline unsigned mode_of(const std::string& path, bool follow = true)
{
    struct stat st;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return 0;
    return unsigned(st.st_mode & 07777);
}
