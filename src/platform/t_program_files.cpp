// Locating the program's own files and the folders for the files it writes, and moving the
// written files, once, to where this version keeps them.
#include "platform/t_program_files.h"

#include "platform/file_access.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/translatable.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* settings_name = "horavex.ini";
constexpr const char* carried_names[] = {"horavex.ini", "horavex.dat", "horavex.log"};

std::string with_slash(std::string dir)
{
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return dir;
}

bool has_own_files(const fs::path& dir)
{
    std::error_code ec;
    return fs::exists(dir / "horavex-help.html", ec) || fs::exists(dir / "jade.bmp", ec);
}

bool is_absent(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

std::string home_folder(const std::function<const char*(const char*)>& getenv)
{
    if (const char* home = getenv("HOME"); home != nullptr && home[0] != '\0')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/";
}

// The base folder a variable names when it is an absolute path, otherwise the fallback below
// the home folder.
std::string base_folder(const std::function<const char*(const char*)>& getenv, const char* variable,
                        const char* below_home)
{
    if (const char* value = getenv(variable); value != nullptr && value[0] == '/')
        return value;
    return with_slash(home_folder(getenv)) + below_home;
}

// Makes dir and every missing folder above it, private to their owner; empty, or a text for
// the user saying why not.
std::string make_private_folders(const std::string& dir)
{
    fs::path made;
    for (const auto& part : fs::path(dir))
    {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return with_arguments(
                translated("t_program_files", "The folder %1 cannot be made (%2)."),
                {made.string(), std::strerror(errno)});
    }
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return with_arguments(
            translated("t_program_files",
                       "The folder %1 cannot be made (a file of that name is in the way)."),
            {dir});
    return {};
}

// Copies a file to where there is none yet, in one step; empty, or why not. When a file has
// appeared there meanwhile, that one stays and this is no failure.
std::string copy_once(const std::string& from, const std::string& to)
{
    std::string bytes;
    if (std::string problem = read_regular_file(from, bytes); !problem.empty())
        return problem;
    t_atomic_file_writer writer(to);
    std::string problem = writer.open();
    if (problem.empty())
    {
        writer.write(bytes);
        problem = writer.commit(t_atomic_file_writer::t_replace::never);
    }
    return problem.empty() || !is_absent(to) ? std::string() : problem;
}

// Moves a file to where there is none yet; empty, or why not. The file keeps its permissions.
std::string move_once(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) != 0)
    {
        if (errno == EEXIST)
            return {}; // already moved by another copy
        if (std::string problem = copy_once(from, to); !problem.empty())
            return problem;
    }
    if (::unlink(from.c_str()) != 0)
        return std::strerror(errno);
    return {};
}

// Adds the failure of a move or copy, if any, to the problems of files; pattern names the
// file (%1), where it was to go (%2) and the problem (%3).
void note_problem(t_program_files& files, const std::string& pattern, const std::string& from,
                  const std::string& to, const std::string& problem)
{
    if (problem.empty())
        return;
    if (!files.problem.empty())
        files.problem += "\n";
    files.problem += with_arguments(pattern, {from, to, problem});
}
} // namespace

t_user_folders user_folders_from(const std::function<const char*(const char*)>& getenv)
{
    return {base_folder(getenv, "XDG_CONFIG_HOME", ".config") + "/horavex",
            base_folder(getenv, "XDG_DATA_HOME", ".local/share") + "/horavex"};
}

t_user_folders user_folders_from_environment()
{
    return user_folders_from([](const char* name) { return std::getenv(name); });
}

std::string t_program_files::changes_moved_notice() const
{
    if (!changes_moved)
        return {};
    if (config_dir.empty() || config_dir == data_dir)
        return with_arguments(translated("t_program_files",
                                         "Horavex cannot write to its folder %1: its messages and "
                                         "settings were copied, and changes are kept in %2 from "
                                         "now on."),
                              {program_dir, data_dir});
    return with_arguments(translated("t_program_files",
                                     "Horavex cannot write to its folder %1: its messages and "
                                     "settings were copied, and changes are kept in %2 and %3 "
                                     "from now on."),
                          {program_dir, data_dir, config_dir});
}

namespace
{
// Letters, digits, '-' and '_' only: a tag that cannot lead out of the folder.
bool is_plain_language_tag(const std::string& tag)
{
    return !tag.empty() && std::all_of(tag.begin(), tag.end(),
                                       [](char c)
                                       {
                                           return (c >= 'a' && c <= 'z') ||
                                                  (c >= 'A' && c <= 'Z') ||
                                                  (c >= '0' && c <= '9') || c == '-' || c == '_';
                                       });
}
} // namespace

std::string help_file_for_languages(const std::string& help_file,
                                    const std::vector<std::string>& languages)
{
    const fs::path english(help_file);
    const auto document_for = [&](const std::string& language)
    {
        fs::path file = english;
        file.replace_filename(english.stem().string() + "." + language +
                              english.extension().string());
        return file.string();
    };
    for (std::string language : languages)
    {
        if (!is_plain_language_tag(language))
            continue;
        std::replace(language.begin(), language.end(), '-', '_');
        for (const std::string& name : {language, language.substr(0, language.find('_'))})
            if (const std::string file = document_for(name);
                file_presence(file) == t_file_presence::regular_file)
                return file;
    }
    return help_file;
}

bool folder_is_writable(const std::string& dir)
{
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

std::string resource_folder_of(const std::string& executable_dir)
{
    const std::string program_dir = with_slash(executable_dir);
    if (has_own_files(program_dir))
        return program_dir;
    // The installation's own folder, apart from the diary that a prefix of ~/.local puts in
    // ~/.local/share/horavex; then where earlier versions installed them.
    const fs::path shared = fs::path(program_dir) / ".." / "share" / "horavex";
    for (const fs::path& folder : {shared / "resources", shared})
        if (has_own_files(folder))
            return with_slash(fs::weakly_canonical(folder).string());
    return program_dir;
}

namespace
{
// The folders of the program's files, before anything is made or moved; installed is set for
// a copy whose own files are in ../share/horavex, self_contained for one that keeps its data
// beside itself.
t_program_files choose_folders(const std::string& executable_dir, const t_user_folders& user,
                               const std::function<bool(const std::string& dir)>& can_write,
                               bool& installed, bool& self_contained)
{
    t_program_files files;
    files.program_dir = with_slash(executable_dir);
    files.resource_dir = resource_folder_of(executable_dir);
    const bool beside = has_own_files(files.program_dir);

    // A copy that keeps its own files beside itself, in a folder it may write, is a
    // self-contained copy and keeps its data there too; an installed copy never writes
    // into the installation.
    installed = !beside && files.resource_dir != files.program_dir;
    self_contained = !installed && can_write(files.program_dir);
    if (self_contained)
    {
        files.data_dir = files.program_dir;
        files.config_dir = files.program_dir;
        return files;
    }
    files.data_dir = with_slash(user.data_dir);
    files.config_dir = with_slash(user.config_dir);
    return files;
}
} // namespace

t_program_files locate_program_files(const std::string& executable_dir, const t_user_folders& user,
                                     const std::function<bool(const std::string& dir)>& can_write)
{
    bool installed = false;
    bool self_contained = false;
    t_program_files files =
        choose_folders(executable_dir, user, can_write, installed, self_contained);
    if (self_contained)
        return files;

    for (const auto& dir : {user.config_dir, user.data_dir})
        if (std::string problem = make_private_folders(dir); !problem.empty())
        {
            files.problem = problem;
            return files;
        }

    // Earlier versions kept the settings beside the data.
    const std::string old_settings = files.data_dir + settings_name;
    if (files.config_dir != files.data_dir && is_absent(files.settings_file_name()) &&
        file_presence(old_settings) == t_file_presence::regular_file)
        note_problem(files,
                     translated("t_program_files", "The file %1 could not be moved to %2 (%3)."),
                     old_settings, files.settings_file_name(),
                     move_once(old_settings, files.settings_file_name()));

    // A folder of the program's own that it cannot write: what it holds is read once.
    if (!installed)
        for (const std::string name : carried_names)
        {
            const std::string from = files.program_dir + name;
            const std::string to =
                (name == settings_name ? files.config_dir : files.data_dir) + name;
            if (!is_absent(to) || file_presence(from) != t_file_presence::regular_file)
                continue;
            const std::string problem = copy_once(from, to);
            note_problem(
                files, translated("t_program_files", "The file %1 could not be copied to %2 (%3)."),
                from, to, problem);
            files.changes_moved = files.changes_moved || problem.empty();
        }
    return files;
}

t_files_to_read locate_files_to_read(const std::string& executable_dir, const t_user_folders& user,
                                     const std::function<bool(const std::string& dir)>& can_write)
{
    bool installed = false;
    bool self_contained = false;
    const t_program_files files =
        choose_folders(executable_dir, user, can_write, installed, self_contained);
    t_files_to_read read{files.data_file_name(), files.settings_file_name()};
    if (self_contained)
        return read;
    // Where the per-user folder has none yet, the file the next start would take over.
    const auto carried_from = [&](const std::string& in_place, const std::string& name)
    {
        const std::string old_place = files.program_dir + name;
        return is_absent(in_place) && !installed &&
                       file_presence(old_place) == t_file_presence::regular_file
                   ? old_place
                   : in_place;
    };
    const std::string old_settings = files.data_dir + settings_name;
    if (files.config_dir != files.data_dir && is_absent(read.settings_file_name) &&
        file_presence(old_settings) == t_file_presence::regular_file)
        read.settings_file_name = old_settings;
    read.settings_file_name = carried_from(read.settings_file_name, settings_name);
    read.data_file_name = carried_from(read.data_file_name, "horavex.dat");
    return read;
}

t_program_files locate_program_files(const std::string& executable_dir,
                                     const std::string& user_data_dir)
{
    return locate_program_files(executable_dir, t_user_folders{user_data_dir, user_data_dir});
}
