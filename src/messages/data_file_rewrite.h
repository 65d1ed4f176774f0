// The background rewrite of the data file: the store as it stood at a position of the journal,
// read back from the disk (the data file, with the journal's changes up to there made on it)
// and written whole in place of the data file, the journal switching in the same step. Reading
// it back costs a read of the file, but no copy of the store is kept while the program runs.
//
// A data file that another program changed since it was last written here is the base the
// journal's changes are made on (see t_mess_file::save_keeping_outside_changes). To tell what
// came in and what went, the data file as last read or written here stays reachable under a
// second name beside it, ".<data file name>.base" (a hard link: no second copy while the file
// is not replaced by another).
#pragma once

#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "platform/t_atomic_file_writer.h"

#include <cstdint>
#include <string>

// store is given what was written. Raises std::runtime_error with a text for the user when the
// files cannot be read or written; the data file and the journal then stay as they were.
t_outside_change rewrite_data_file(t_mess_file& file, const t_mess_journal& journal,
                                   std::uint64_t covered,
                                   const t_atomic_file_writer::t_commit_hooks& hooks,
                                   t_mess_list& store);

// The second name of the data file as last read or written here: made after the start-up read
// (keep_data_file_base) and after each rewrite, removed after the close's write.
std::string data_file_base_name(const std::string& data_file_name);
void keep_data_file_base(const std::string& data_file_name);
void forget_data_file_base(const std::string& data_file_name);
