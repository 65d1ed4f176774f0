// A fresh folder for one test's files, removed with everything in it afterwards, with the few
// file helpers the file tests share.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

class t_scratch_folder
{
public:
    t_scratch_folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "horavex-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    t_scratch_folder(const t_scratch_folder&) = delete;
    t_scratch_folder& operator=(const t_scratch_folder&) = delete;
    ~t_scratch_folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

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

inline std::string contents_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void put_file(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The permission bits of the file itself (not of a link's target when follow is false).
inline unsigned mode_of(const std::string& path, bool follow = true)
{
    struct stat st;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
        return 0;
    return unsigned(st.st_mode & 07777);
}
