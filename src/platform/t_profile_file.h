// The profile file: an initialisation file of "[Section]" headers and "key=value" lines, read
// and written as the classic profile routines do. Sections and keys are matched without regard
// to (ASCII) case; writing an entry creates its section and key as needed and leaves every other
// line of the file as it was. Changes are kept in memory until update_file, which replaces the
// whole file at once, so a failed write never leaves half a file behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class t_profile_file
{
public:
    // The longest string value that read_string gives back, in bytes.
    static constexpr std::size_t max_value_length = 1023;

    // Loads the file when it exists; a missing or unreadable file, and anything that is not a
    // regular file (a named pipe is never waited on), reads as an empty one.
    explicit t_profile_file(std::string path);

    const std::string& path() const { return path_; }

    // The entry's value with the whitespace around it removed (and one pair of enclosing
    // quotes, when present), cut to max_value_length; default_value when the section or the
    // key is missing.
    std::string read_string(std::string_view section, std::string_view key,
                            const std::string& default_value) const;
    // A decimal integer with an optional sign, or, when longer than two characters and
    // beginning "0x" or "0X", a hexadecimal one of up to 32 bits; anything else, and anything
    // outside the 32-bit range, gives default_value.
    std::int32_t read_integer(std::string_view section, std::string_view key,
                              std::int32_t default_value) const;
    // Read as an integer with default 1 or 0; any value other than 0 is true.
    bool read_bool(std::string_view section, std::string_view key, bool default_value) const;

    // Line breaks in a value are written as spaces; a value that reading would change
    // (whitespace or a quote at either end) is written inside double quotes.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_integer(std::string_view section, std::string_view key, std::int32_t value);
    // Written as "1" or "0".
    void write_bool(std::string_view section, std::string_view key, bool value);

    // Every entry of the first section named section, in file order, as (key, value) with the
    // value read as read_string reads it but not cut; empty when there is no such section.
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;
    // Removes every section named section, its header and all its lines.
    void remove_section(std::string_view section);

    // Writes the whole file (lines ending CR LF) in place of the old one in one step, through
    // t_atomic_file_writer (a link stays a link; a new file is private to its owner). Throws
    // std::runtime_error("Unable to write to <path>") on failure, leaving the old file as it
    // was.
    void update_file() const;

private:
    // Index of the header line of the first section named section.
    std::optional<std::size_t> find_section(std::string_view section) const;
    // Index of the line of the first entry named key in the section whose header is at header.
    std::optional<std::size_t> find_key(std::size_t header, std::string_view key) const;
    // One past the last line of the section whose header is at header.
    std::size_t section_end(std::size_t header) const;
    std::optional<std::string> raw_value(std::string_view section, std::string_view key) const;

    std::string path_;
    bool byte_order_mark_ = false;
    std::vector<std::string> lines_; // without their line ends
};
