// Where the program's files go: beside a self-contained copy, the per-user folders for an
// installed one, the one-time moves into them, and a program folder that cannot be written;
// and which help document a user's languages choose.
#include "platform/t_program_files.h"

#include "support/t_temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Each test lays out a small tree of folders below a fresh root, asks for the program's folders
// and compares the paths that come back. Only the presence of certain files decides the answer, so
// their content does not matter here. The tests also look at what was made on disk, since some
// calls may create folders and others must not.
class program_files : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a string of its own that can be written
        // to.
        std::string pattern = testing::TempDir() + "horavex-files-XXXXXX";
        root = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes the parent folders first, because opening a stream does not create them.
    static void touch(const fs::path& p)
    {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    fs::path root;
};

TEST_F(program_files, self_contained_copy_keeps_everything_beside_the_program)
{
    // The picture beside the program marks the copy as self-contained.
    touch(root / "build" / "jade.bmp");
    const auto f = locate_program_files((root / "build").string(), (root / "user").string());
    // The folders come back with a slash at the end, so that file names can simply be appended to
    // them.
    EXPECT_EQ(f.program_dir, (root / "build").string() + "/");
    EXPECT_EQ(f.resource_dir, f.program_dir);
    EXPECT_EQ(f.data_dir, f.program_dir);
    EXPECT_EQ(f.settings_file_name(), f.program_dir + "horavex.ini");
    // The user folder was offered but not needed, so it must not be made.
    EXPECT_FALSE(fs::exists(root / "user"));
}

TEST_F(program_files, installed_copy_reads_share_and_writes_the_user_folder)
{
    // The help document alone is enough to mark the resource folder; there is no jade.bmp in this
    // tree. The folder is found from bin by way of its parent: prefix/bin leads to
    // prefix/share/horavex.
    touch(root / "prefix" / "share" / "horavex" / "horavex-help.html");
    fs::create_directories(root / "prefix" / "bin");
    const auto f =
        locate_program_files((root / "prefix" / "bin").string(), (root / "user" / "hv").string());
    EXPECT_EQ(f.resource_dir, (root / "prefix" / "share" / "horavex").string() + "/");
    EXPECT_EQ(f.data_dir, (root / "user" / "hv").string() + "/");
    EXPECT_TRUE(fs::is_directory(root / "user" / "hv"));
    EXPECT_EQ(f.data_file_name(), f.data_dir + "horavex.dat");
    EXPECT_EQ(f.help_file_name(), f.resource_dir + "horavex-help.html");
}

// The translations are loaded from there before anything is made or moved.
TEST_F(program_files, resource_folder_is_found_without_making_anything)
{
    touch(root / "prefix" / "share" / "horavex" / "horavex-help.html");
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "own");
    touch(root / "own" / "jade.bmp");
    // The three calls cover resources in share, resources beside the program, and none at all. In
    // the last case the program's own folder is the answer, even if it does not exist.
    EXPECT_EQ(resource_folder_of((root / "prefix" / "bin").string()),
              (root / "prefix" / "share" / "horavex").string() + "/");
    EXPECT_EQ(resource_folder_of((root / "own").string()), (root / "own").string() + "/");
    EXPECT_EQ(resource_folder_of((root / "nowhere").string()), (root / "nowhere").string() + "/");
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

// An installation keeps its files in share/horavex/resources, apart from a diary in
// share/horavex (a prefix of ~/.local); one made by an earlier version is still found.
TEST_F(program_files, resources_of_their_own_come_before_the_earlier_place)
{
    // The resources folder has the picture, while share/horavex itself has only the diary, which
    // does not count as a resource.
    touch(root / "new" / "share" / "horavex" / "resources" / "jade.bmp");
    touch(root / "new" / "share" / "horavex" / "horavex.dat"); // the diary beside them
    fs::create_directories(root / "new" / "bin");
    EXPECT_EQ(resource_folder_of((root / "new" / "bin").string()),
              (root / "new" / "share" / "horavex" / "resources").string() + "/");
    // Both places hold the files: the folder of their own wins.
    touch(root / "new" / "share" / "horavex" / "jade.bmp");
    EXPECT_EQ(resource_folder_of((root / "new" / "bin").string()),
              (root / "new" / "share" / "horavex" / "resources").string() + "/");

    // Without a resources folder the search goes on to share/horavex.
    touch(root / "old" / "share" / "horavex" / "horavex-help.html");
    fs::create_directories(root / "old" / "bin");
    EXPECT_EQ(resource_folder_of((root / "old" / "bin").string()),
              (root / "old" / "share" / "horavex").string() + "/");
}

TEST_F(program_files, folder_that_cannot_be_written_sends_data_to_the_user_folder)
{
    // A "folder" below a regular file can never be written, even by root.
    touch(root / "file");
    // There are no resources anywhere in this tree, so the resource folder falls back to the
    // program's own. Only the data moves to the user folder.
    const auto f = locate_program_files((root / "file" / "bin").string(), (root / "u").string());
    EXPECT_EQ(f.data_dir, (root / "u").string() + "/");
    EXPECT_EQ(f.resource_dir, f.program_dir);
}

// One set of environment variables and the two folders it must lead to.
struct environment_case
{
    const char* name;
    // A name that is not in the map is an unset variable, which differs from one set to an empty
    // text.
    std::map<std::string, std::string> variables;
    const char* config_dir;
    const char* data_dir;
};

class user_folders : public testing::TestWithParam<environment_case>
{
};

TEST_P(user_folders, follow_the_base_directory_variables)
{
    const auto& variables = GetParam().variables;
    // The variables are looked up through a function, so the test can supply them without changing
    // the environment of the process. The pointers returned point into the parameter's map, which
    // outlives the call.
    const t_user_folders folders = user_folders_from(
        [&](const char* name) -> const char*
        {
            const auto found = variables.find(name);
            // A null pointer for an unset variable, as getenv gives.
            return found == variables.end() ? nullptr : found->second.c_str();
        });
    EXPECT_EQ(folders.config_dir, GetParam().config_dir);
    EXPECT_EQ(folders.data_dir, GetParam().data_dir);
}

// An absolute variable replaces the part below HOME, and horavex is added in both cases: /cfg
// gives /cfg/horavex, and without it /home/ann gives /home/ann/.config/horavex. Each variable is
// judged by itself.
INSTANTIATE_TEST_SUITE_P(
    environments, user_folders,
    testing::Values(
        environment_case{"home_only",
                         {{"HOME", "/home/ann"}},
                         "/home/ann/.config/horavex",
                         "/home/ann/.local/share/horavex"},
        environment_case{
            "both_set",
            {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/d"}},
            "/cfg/horavex",
            "/d/horavex"},
        // The rules say a relative path is to be ignored, and an empty one is as if unset.
        environment_case{"relative_and_empty_ignored",
                         {{"HOME", "/home/ann"}, {"XDG_CONFIG_HOME", "cfg"}, {"XDG_DATA_HOME", ""}},
                         "/home/ann/.config/horavex",
                         "/home/ann/.local/share/horavex"}),
    [](const auto& info) { return std::string(info.param.name); });

// An installed copy under prefix/, its user's folders under home/.
class installed_copy : public testing::Test
{
protected:
    void SetUp() override
    {
        // The home folder is left out on purpose, so the tests can tell which folders the calls
        // make.
        fs::create_directories(root.path() / "prefix" / "bin");
        fs::create_directories(root.path() / "prefix" / "share" / "horavex");
        write_bytes(root.file("prefix/share/horavex/jade.bmp"), "picture");
    }
    t_program_files locate() const
    {
        // Every folder is said to be writable, so the per-user folders are chosen because the
        // resources lie in share, not because access was refused.
        return locate_program_files(root.file("prefix/bin"), user,
                                    [](const std::string&) { return true; });
    }

    // Has to be declared before user, whose paths are built from it.
    t_temp_folder root;
    t_user_folders user{root.file("home/.config/horavex"), root.file("home/.local/share/horavex")};
};

TEST_F(installed_copy, keeps_settings_and_data_in_private_per_user_folders)
{
    // With a umask of 022 new folders would normally get 0755, so 0700 shows that the mode was set
    // on purpose. The umask belongs to the whole process and is put back right after the call.
    const mode_t old_umask = ::umask(022);
    const t_program_files f = locate();
    ::umask(old_umask);
    EXPECT_EQ(f.settings_file_name(), user.config_dir + "/horavex.ini");
    EXPECT_EQ(f.data_file_name(), user.data_dir + "/horavex.dat");
    EXPECT_EQ(f.backup_file_name(), user.data_dir + "/horavex.bak");
    EXPECT_EQ(f.log_file_name(), user.data_dir + "/horavex.log");
    EXPECT_EQ(f.resource_dir, root.file("prefix/share/horavex") + "/");
    EXPECT_EQ(f.problem, "");
    EXPECT_FALSE(f.changes_moved);
    // The parents made on the way are private too, not just the two folders at the end.
    for (const char* made : {"home/.config", "home/.config/horavex", "home/.local",
                             "home/.local/share", "home/.local/share/horavex"})
        EXPECT_EQ(mode_of(root.file(made)), 0700u) << made;
    EXPECT_EQ(mode_of(root.file("home")), 0700u);
}

TEST_F(installed_copy, moves_the_settings_from_the_data_folder_once)
{
    // The older layout: settings and data together in the data folder, and no config folder yet.
    fs::create_directories(user.data_dir);
    const std::string old_settings = user.data_dir + "/horavex.ini";
    write_bytes(old_settings, "[Window]\r\nX=5\r\n");
    ::chmod(old_settings.c_str(), 0640);
    // Only the settings move. The data file is already in its right place and must stay there.
    write_bytes(user.data_dir + "/horavex.dat", "data");

    const t_program_files f = locate();
    EXPECT_EQ(f.problem, "");
    EXPECT_EQ(read_bytes(f.settings_file_name()), "[Window]\r\nX=5\r\n");
    // The moved file keeps its own mode and does not take one from the umask.
    EXPECT_EQ(mode_of(f.settings_file_name()), 0640u);
    EXPECT_FALSE(fs::exists(old_settings));
    EXPECT_EQ(read_bytes(f.data_file_name()), "data");

    // Once only: a settings file that turns up in the old place later does not replace it.
    write_bytes(f.settings_file_name(), "newer");
    write_bytes(old_settings, "stale");
    // Only the effect on the two files matters here, so the result is not used.
    locate();
    EXPECT_EQ(read_bytes(f.settings_file_name()), "newer");
    EXPECT_EQ(read_bytes(old_settings), "stale");
}

TEST_F(installed_copy, folders_that_cannot_be_made_are_reported)
{
    // A regular file in the place of home makes it impossible to create any folder below it,
    // whoever runs the test.
    write_bytes(root.file("home"), "a file where the home folder should be");
    const t_program_files f = locate();
    // The failure comes back as text in problem, not as an exception, and the text has to name the
    // path.
    EXPECT_NE(f.problem.find(root.file("home")), std::string::npos) << f.problem;
}

TEST_F(installed_copy, files_to_read_are_found_without_making_or_moving_anything)
{
    // Asks again with the same arguments each time, so only the files on disk change the answer.
    const auto read = [&]
    {
        return locate_files_to_read(root.file("prefix/bin"), user,
                                    [](const std::string&) { return true; });
    };
    t_files_to_read f = read();
    // With no files at all, the names are those of the per-user places, where the files would be
    // made.
    EXPECT_EQ(f.data_file_name, user.data_dir + "/horavex.dat");
    EXPECT_EQ(f.settings_file_name, user.config_dir + "/horavex.ini");
    EXPECT_FALSE(fs::exists(root.file("home"))); // no folder made

    // The settings where earlier versions kept them are read there, and stay there.
    fs::create_directories(user.data_dir);
    write_bytes(user.data_dir + "/horavex.ini", "old place");
    f = read();
    EXPECT_EQ(f.settings_file_name, user.data_dir + "/horavex.ini");
    // Reading the settings from the old place must not prepare the move to the new one.
    EXPECT_FALSE(fs::exists(user.config_dir));
    fs::create_directories(user.config_dir);
    // Now both places have settings, and the config folder wins.
    write_bytes(user.config_dir + "/horavex.ini", "new place");
    EXPECT_EQ(read().settings_file_name, user.config_dir + "/horavex.ini");
}

// A self-contained copy whose folder holds the diary but cannot be written (a read-only
// medium): the diary is read from there once and every change is kept per user.
class read_only_copy : public testing::Test
{
protected:
    void SetUp() override
    {
        // The picture makes this a self-contained copy, so its own folder would be used if it
        // could be written.
        write_bytes(program_file("jade.bmp"), "picture");
        write_bytes(program_file("horavex.dat"), "  2031   1   1  -1  -1 kept\r\n");
        write_bytes(program_file("horavex.ini"), "[Window]\r\nX=5\r\n");
        write_bytes(program_file("horavex.log"), "a line\r\n");
    }
    // Makes the stick folder as well, so that SetUp can write the first file into it.
    std::string program_file(const std::string& name) const
    {
        fs::create_directories(root.path() / "stick");
        return root.file("stick/" + name);
    }
    t_program_files locate() const
    {
        // The folder is only declared read-only; on disk it can still be written. The test
        // therefore does not depend on the rights of the user who runs it. The comparison includes
        // the slash at the end, so the check must be asked with the folder's name in that form.
        return locate_program_files(root.file("stick"), user,
                                    [&](const std::string& dir) { return dir != program_dir(); });
    }
    std::string program_dir() const { return root.file("stick") + "/"; }

    t_temp_folder root;
    t_user_folders user{root.file("home/.config/horavex"), root.file("home/.local/share/horavex")};
};

TEST_F(read_only_copy, carries_messages_and_settings_to_the_user_folders_once)
{
    const t_program_files f = locate();
    EXPECT_EQ(f.problem, "");
    EXPECT_TRUE(f.changes_moved);
    EXPECT_EQ(f.resource_dir, program_dir());
    // Data and log go to the data folder, the settings to the config folder, though all three lay
    // together before.
    EXPECT_EQ(f.data_file_name(), user.data_dir + "/horavex.dat");
    EXPECT_EQ(f.settings_file_name(), user.config_dir + "/horavex.ini");
    EXPECT_EQ(read_bytes(f.data_file_name()), "  2031   1   1  -1  -1 kept\r\n");
    EXPECT_EQ(read_bytes(f.settings_file_name()), "[Window]\r\nX=5\r\n");
    EXPECT_EQ(read_bytes(f.log_file_name()), "a line\r\n");
    // The copy is private to the user, whatever mode the original had.
    EXPECT_EQ(mode_of(f.data_file_name()), 0600u);
    EXPECT_NE(f.changes_moved_notice().find("kept in " + user.data_dir + "/"), std::string::npos)
        << f.changes_moved_notice();
    EXPECT_NE(f.changes_moved_notice().find("from now on"), std::string::npos);
    // The original is still in the program folder: the files are copied, not moved.
    EXPECT_EQ(read_bytes(program_file("horavex.dat")), "  2031   1   1  -1  -1 kept\r\n");

    // The next start finds the user's own files and leaves them as they are.
    write_bytes(f.data_file_name(), "changed since");
    const t_program_files again = locate();
    EXPECT_FALSE(again.changes_moved);
    EXPECT_EQ(again.changes_moved_notice(), "");
    EXPECT_EQ(read_bytes(again.data_file_name()), "changed since");
}

TEST_F(read_only_copy, files_to_read_are_the_program_folders_until_they_are_carried_over)
{
    // The same arguments as locate uses, so both functions judge the folder alike.
    const auto read = [&]
    {
        return locate_files_to_read(root.file("stick"), user,
                                    [&](const std::string& dir) { return dir != program_dir(); });
    };
    // The user has no files yet, so the ones beside the program are named, and asking makes no
    // folder.
    t_files_to_read f = read();
    EXPECT_EQ(f.data_file_name, program_dir() + "horavex.dat");
    EXPECT_EQ(f.settings_file_name, program_dir() + "horavex.ini");
    EXPECT_FALSE(fs::exists(root.file("home")));
    // Called for its effect: it copies the files to the user folders, after which the same
    // question gets the other answer.
    locate();
    f = read();
    EXPECT_EQ(f.data_file_name, user.data_dir + "/horavex.dat");
    EXPECT_EQ(f.settings_file_name, user.config_dir + "/horavex.ini");
    // A writable folder: the files beside the program, whatever the user folders hold.
    const t_files_to_read beside =
        locate_files_to_read(root.file("stick"), user, [](const std::string&) { return true; });
    EXPECT_EQ(beside.data_file_name, program_dir() + "horavex.dat");
    EXPECT_EQ(beside.settings_file_name, program_dir() + "horavex.ini");
}

TEST_F(read_only_copy, a_writable_folder_keeps_everything_beside_the_program)
{
    // The same files as in the other tests, with only the answer about writing changed, so that
    // answer alone decides where the data goes.
    const t_program_files f =
        locate_program_files(root.file("stick"), user, [](const std::string&) { return true; });
    EXPECT_EQ(f.data_file_name(), program_dir() + "horavex.dat");
    EXPECT_EQ(f.settings_file_name(), program_dir() + "horavex.ini");
    EXPECT_FALSE(f.changes_moved);
    EXPECT_FALSE(fs::exists(root.file("home")));
}
} // namespace

namespace
{
// A set of help documents, the user's languages and the document that must be chosen.
struct help_language_case
{
    const char* name;
    std::vector<std::string>
        documents; // beside horavex-help.html; a name ending in '/' is a folder
    // In order of preference, the most wanted first.
    std::vector<std::string> languages;
    // A file name within the test's folder. The plain horavex-help.html means that no language had
    // a document of its own.
    const char* chosen;
};

class help_language : public testing::TestWithParam<help_language_case>
{
};

// The documents are made on disk for each case, because the choice depends on which files exist.
TEST_P(help_language, first_language_with_a_document_of_its_own)
{
    const t_temp_folder dir;
    write_bytes(dir.file("horavex-help.html"), "<html></html>");
    // A name ending in a slash becomes a folder, so a case can put one where a document is
    // expected.
    for (const std::string& name : GetParam().documents)
        if (name.back() == '/')
            fs::create_directories(dir.file(name));
        else
            write_bytes(dir.file(name), "<html></html>");
    // The first argument is the document without a language. The names tried are formed from it by
    // putting the language before .html.
    EXPECT_EQ(help_file_for_languages(dir.file("horavex-help.html"), GetParam().languages),
              dir.file(GetParam().chosen));
}

// A hyphen in a language becomes an underscore, and the region is tried before the language alone:
// de-CH looks for de_CH, finds none and takes de. This is done for one language before the next,
// so fr-FR and de-DE give the French document although the German one exists too. In the last case
// both the folder horavex-help.x and de.html exist, so a path built from that tag would really
// lead to a file, and the plain document shows that the tag was not used.
INSTANTIATE_TEST_SUITE_P(
    documents, help_language,
    testing::Values(
        help_language_case{"region_before_language",
                           {"horavex-help.de.html", "horavex-help.de_AT.html"},
                           {"de-AT", "de"},
                           "horavex-help.de_AT.html"},
        help_language_case{"language_of_a_region_without_one",
                           {"horavex-help.de.html", "horavex-help.de_AT.html"},
                           {"de-CH"},
                           "horavex-help.de.html"},
        help_language_case{"written_with_underscore",
                           {"horavex-help.de_AT.html"},
                           {"de_AT"},
                           "horavex-help.de_AT.html"},
        help_language_case{"a_later_language",
                           {"horavex-help.de.html"},
                           {"fr-FR", "fr", "de-DE", "de"},
                           "horavex-help.de.html"},
        help_language_case{"the_first_language_wins",
                           {"horavex-help.de.html", "horavex-help.fr.html"},
                           {"fr-FR", "de-DE"},
                           "horavex-help.fr.html"},
        help_language_case{"no_document_for_the_language",
                           {"horavex-help.de.html"},
                           {"fr-FR", "fr"},
                           "horavex-help.html"},
        help_language_case{"no_languages", {"horavex-help.de.html"}, {}, "horavex-help.html"},
        help_language_case{"a_folder_is_no_document",
                           {"horavex-help.de.html/"},
                           {"de-DE", "de"},
                           "horavex-help.html"},
        // "x/../de" would name horavex-help.x/../de.html, a file outside the documents' names.
        help_language_case{"a_tag_with_a_path_in_it",
                           {"horavex-help.x/", "de.html"},
                           {"x/../de", ""},
                           "horavex-help.html"}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
