// The plain file operations of the program's files, each answering with an error text (empty
// when all went well) instead of raising. A file is opened for reading or appending without
// waiting (a named pipe or a device would hold the program up) and used only when it turns
// out to be a regular file; anything else reads like a file that cannot be read. Symbolic
// links are followed.
#pragma once

#include <cstdint>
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
std::string read_whole_file(const std::string& path, t_file_contents& contents);

// Reads a whole regular file into bytes, in place of what it held (empty on failure).
std::string read_regular_file(const std::string& path, std::string& bytes);

// Appends content, creating the file (private to its owner) when it is missing; one write, so
// lines do not mix.
std::string append_to_file(const std::string& path, std::string_view content);
