// One line of the data file, both ways: five key numbers right-aligned in widths 6, 4, 4, 4, 4,
// one separator and the message text. A line is read on its own: it holds a message when it
// starts with five decimal integers (optional sign, spaces or tabs around them) followed by the
// end of the line or by one space or tab and the text.
#pragma once

#include "messages/t_mess_key.h"

#include <cstddef>
#include <string>
#include <string_view>

// The longest text of the five fields: every number at its full 11 characters.
constexpr std::size_t max_key_fields_length = 5 * 11;

// Writes the five numbers in their widths to out and returns how many characters that took;
// a number longer than its field widens the line.
std::size_t write_key_fields(char* out, const t_mess_key& key);

inline void append_key_fields(std::string& out, const t_mess_key& key)
{
    char fields[max_key_fields_length];
    out.append(fields, write_key_fields(fields, key));
}

// Appends one whole data file line: the key fields, a space, the text and CR LF. Any CR or
// LF inside the text is written as a space so that the line stays one line.
void append_mess_line(std::string& out, const t_mess_key& key, std::string_view text);

// The most characters write_mess_line takes for a text of this length.
constexpr std::size_t max_mess_line_length(std::size_t text_length)
{
    return max_key_fields_length + 1 + text_length + 2;
}

// Writes the line append_mess_line appends to out, which has room for max_mess_line_length of
// the text, and returns the end of what it wrote. With may_hold_line_ends false the caller
// knows that the text holds no CR or LF, and it is not searched for them.
char* write_mess_line(char* out, const t_mess_key& key, std::string_view text,
                      bool may_hold_line_ends = true);

// Reads the key of a line. rest is everything after the fifth number: empty, or the separator
// followed by the text. False when the line does not hold five integers in this form.
bool parse_mess_line(std::string_view line, t_mess_key& key, std::string_view& rest);

// The same for a line exactly as this program writes it (write_key_fields would give back its
// first characters unchanged); false for any other line, which parse_mess_line may still read.
bool parse_written_mess_line(std::string_view line, t_mess_key& key, std::string_view& rest);

// The message text within rest: without the separator; leading spaces beyond it stay.
inline std::string_view mess_text(std::string_view rest)
{
    return rest.empty() ? rest : rest.substr(1);
}

// Lines of spaces, tabs, vertical tabs and form feeds only (or nothing at all).
bool is_blank_line(std::string_view line);

// The end of the line that starts at p, before end: its first CR or LF, or end; ascii tells
// whether every byte before it is below 0x80 (a text of such bytes is UTF-8 as it is).
const char* scan_line(const char* p, const char* end, bool& ascii);

// Takes the next line from data at pos: lines end with CR LF, LF or CR, and the last one may
// have no line end. Moves pos to the start of the following line; false at the end of data.
bool next_line(std::string_view data, std::size_t& pos, std::string_view& line);
