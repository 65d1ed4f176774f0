// The plain file operations of the message files, each answering with an error text (empty
// when all went well) instead of raising.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class t_file_presence
{
    absent,
    regular_file,
    something_else // a folder, a device and the like: never read or replaced
};

t_file_presence file_presence(const std::string& path);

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

// Appends content, creating the file when it is missing; one write, so lines do not mix.
std::string append_to_file(const std::string& path, std::string_view content);
