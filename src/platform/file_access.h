// The plain file operations of the program's files, each answering with an error text (empty
// when all went well) instead of raising. A file is opened for reading or appending without
// waiting (a named pipe or a device would hold the program up) and used only when it turns
// out to be a regular file; anything else reads like a file that cannot be read. Symbolic
// links are followed.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class t_file_presence
{
    absent,
    regular_file,  // or a symbolic link to one
    broken_link,   // a symbolic link to nothing: never read or replaced
    something_else // a folder, a device and the like: never read or replaced
};

t_file_presence file_presence(const std::string& path);

// The text for a file that is there but is not a regular file, or empty.
std::string not_regular_problem(const std::string& path);

// Which file a name stood for and in what state, as the system tells it: the file itself
// (device and inode), its size and the time of its last change. Two stamps differ once the
// file has been replaced (a new inode), written to or touched.
struct t_file_stamp
{
    bool present = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t changed_seconds = 0; // the time of the last change of its contents
    std::int64_t changed_nanoseconds = 0;
    bool operator==(const t_file_stamp&) const = default;
};

// Reads a regular file in blocks of whole lines (each block ends with a LF, but the last block
// may end without one). on_open runs once the file is open, with its size at that moment;
// consume then runs for every block in order. A block is valid only during its call.
std::string read_in_blocks(const std::string& path,
                           const std::function<void(std::uint64_t size)>& on_open,
                           const std::function<void(std::string_view lines)>& consume);

// The bytes of a whole file.
struct t_file_contents
{
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
};

// Reads a whole regular file into contents, in place of what it held; a large file in parts
// on parallel threads, since taking up fresh memory for the bytes costs more than copying them.
// stamp, when given, is the file's stamp as it was opened.
std::string read_whole_file(const std::string& path, t_file_contents& contents,
                            t_file_stamp* stamp = nullptr);

// Reads a whole regular file into bytes, in place of what it held (empty on failure).
std::string read_regular_file(const std::string& path, std::string& bytes);

// The stamp of the file path leads to (links followed); not present when there is none.
t_file_stamp file_stamp_of(const std::string& path);
// The stamp of an open file.
t_file_stamp file_stamp_of_descriptor(int fd);

// The file a path stands for: the path itself, or the end of its chain of symbolic links (a
// relative link read from the link's own folder). A link is followed only when it belongs to
// this user or to root and the folder it leads into does too, as the system's own protection
// of links in shared folders has it, so that another user's link cannot send a file of ours
// into their hands. Empty with problem set, a text for the user, when the chain is not followed.
std::string follow_own_links(const std::string& path, std::string& problem);

// Makes dir and every missing folder above it, private to their owner (mode 0700); empty, or
// a text for the user saying why not.
std::string make_missing_folders(const std::string& dir);

// Appends content, creating the file (private to its owner) when it is missing; one write, so
// lines do not mix. Links are followed as follow_own_links does.
std::string append_to_file(const std::string& path, std::string_view content);
