// Reading the lines of a data file into records, kept lines and the text of its backup, either
// in one pass or split at line ends into chunks read on parallel threads. The chunks' results,
// taken in order, are the same as those of one pass over the whole.
#pragma once

#include "messages/t_loaded_records.h"
#include "platform/t_date_time.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct t_parsed_lines
{
    // The lines read.
    std::string_view lines;
    // The messages whose block begins after the cutoff, in file order, as the store takes them.
    t_loaded_records records;
    // The other lines that are not blank, as they are, in file order; true for a line that
    // holds no message, false for an expired one.
    std::vector<std::pair<std::string, bool>> unstored;
    // The backup's text of these lines is the input itself when every line is as this program
    // writes it, ended by CR LF; otherwise it is backup.
    bool backup_is_input = true;
    std::string backup;

    std::string_view backup_text() const { return backup_is_input ? lines : backup; }
};

// Reads lines (whole lines, as next_line takes them; a byte order mark is not looked for).
// The records' buffers are reserved for room_for bytes of lines (at least lines' own), so that
// the first chunk's can take the records of all the others, too (see t_mess_list::add_all).
t_parsed_lines parse_lines(std::string_view lines, t_date_time cutoff, std::size_t room_for = 0);

// Splits data into at most chunks runs of whole lines, each ending just behind a LF except
// maybe the last; they cover data in order.
std::vector<std::string_view> split_at_line_ends(std::string_view data, std::size_t chunks);

// parse_lines over each run of split_at_line_ends(data, chunks), on parallel threads.
std::vector<t_parsed_lines> parse_in_chunks(std::string_view data, t_date_time cutoff,
                                            std::size_t chunks);
