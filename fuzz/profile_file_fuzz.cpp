// Fuzz target for the profile file: any bytes as a settings file are opened, read, changed and
// written back; the written entries must read back and every other line must survive unchanged
// and in order. Any difference aborts.
#include "platform/t_profile_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Written as "horavex fuzz" as well in the fuzz target, so the two spellings must lead to one
// section.
const char* const fuzz_section = "Horavex Fuzz";
// The blanks at both ends and the inner quotes must come back exactly, since the value is compared
// whole after reopening.
const char* const padded_value = "  padded \"value\" ";
// These two lists must name every section and key the fuzz target writes; a write missing here
// would show up as a changed line and abort.
const std::vector<std::string_view> written_sections{"Window", "Options", fuzz_section};
const std::vector<std::string_view> written_keys{"X", "Hints", "Written A", "Written B"};

const fs::path& folder()
{
    static const fs::path made = []
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string and holds
        // the folder's real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "horavex-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }();
    return made;
}

void check(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "profile file mismatch: %s\n", what);
        std::abort();
    }
}

char lower(char c)
{
    // Folds ASCII letters only, whatever the locale; bytes above 127 stay as they are.
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool starts_with_name(std::string_view s, std::string_view name)
{
    if (s.size() < name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (lower(s[i]) != lower(name[i]))
            return false;
    return true;
}

// Lines that the writes may have added or changed: an entry for one of the written keys (in
// any section) or a header of a written section (which is added when it is missing).
bool touched(std::string_view line)
{
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    if (!line.empty() && line.front() == '[')
    {
        line.remove_prefix(1);
        while (!line.empty() && blank(line.front()))
            line.remove_prefix(1);
        // A prefix is enough here: "[ window" and "[Windows]" both count as touched. Such headers
        // drop out of the input's list and the output's alike.
        for (std::string_view section : written_sections)
            if (starts_with_name(line, section))
                return true;
        return false;
    }
    for (std::string_view key : written_keys)
        if (starts_with_name(line, key))
        {
            // The name must be followed by blanks and "=": "hints \t= 1" is touched, while "Xy=1"
            // matches the key X but leaves "y=1" and is kept for comparison.
            std::string_view rest = line.substr(key.size());
            while (!rest.empty() && blank(rest.front()))
                rest.remove_prefix(1);
            if (!rest.empty() && rest.front() == '=')
                return true;
        }
    return false;
}

std::vector<std::string> untouched_lines(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::vector<std::string> lines;
    // A final line end yields no extra empty line, so "a" and "a\r\n" give the same list and
    // ending the last line is no difference.
    while (!text.empty())
    {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Takes off one CR, and only before an LF: "a\r\r\n" gives "a\r", and a CR at the very end
        // of the text stays part of its line.
        if (end != std::string_view::npos && line.ends_with('\r'))
            line.remove_suffix(1);
        if (!touched(line))
            lines.emplace_back(line);
    }
    return lines;
}

std::string read_all(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fs::path path = folder() / "horavex.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << input;

    std::string colour_before;
    {
        t_profile_file file(path.string());
        // Read before any write and kept outside the block, to be compared with what the reopened
        // file gives.
        colour_before = file.read_string("Options", "Block Colour", "none");
        (void)file.read_integer("Window", "Size X", -1);
        (void)file.read_bool("Options", "Bitmapped Background", true);
        (void)file.read_string("Top Block", "Centre X", "");

        file.write_integer("Window", "X", 1234);
        file.write_bool("Options", "Hints", false);
        file.write_string(fuzz_section, "Written A", "alpha");
        file.write_string("horavex fuzz", "WRITTEN B", padded_value);
        file.update_file();
    }

    const t_profile_file reopened(path.string());
    // Each default here differs from the value written, so an entry that was lost fails the check
    // instead of passing by its default.
    check(reopened.read_integer("window", "x", 0) == 1234, "integer written");
    check(!reopened.read_bool("OPTIONS", "hints", true), "boolean written");
    check(reopened.read_string(fuzz_section, "written a", "") == "alpha", "string written");
    check(reopened.read_string(fuzz_section, "Written B", "") == padded_value, "padded string");
    check(reopened.read_string("Options", "Block Colour", "none") == colour_before,
          "unwritten entry changed");

    const std::string output = read_all(path);
    check(untouched_lines(output) == untouched_lines(input), "other lines not kept");
    // The test of i comes first because an LF at offset 0 has no byte before it.
    for (std::size_t i = output.find('\n'); i != std::string::npos; i = output.find('\n', i + 1))
        check(i > 0 && output[i - 1] == '\r', "line not ended with CR LF");
    check(output.empty() || output.back() == '\n', "last line not ended");
    return 0;
}
