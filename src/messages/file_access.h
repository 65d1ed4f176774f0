// The few file operations the message files need, each answering with an error text (empty
// when all went well) instead of raising: reading a whole file, writing one plainly or in
// place of an old one atomically, and appending to one.
#pragma once

#include <string>
#include <string_view>

enum class t_file_presence
{
    absent,
    regular_file,
    something_else // a folder, a device and the like: never read or replaced
};

t_file_presence file_presence(const std::string& path);

// Reads the whole file into content.
std::string read_whole_file(const std::string& path, std::string& content);

// Creates the file afresh (emptying it) and writes content.
std::string write_whole_file(const std::string& path, std::string_view content);

// Writes content to a new file beside path, flushes it to the disk and renames it over path,
// so path holds either its old bytes or all of the new ones, never part of them.
std::string replace_file_atomically(const std::string& path, std::string_view content);

// Appends content, creating the file when it is missing; one write, so lines do not mix.
std::string append_to_file(const std::string& path, std::string_view content);
