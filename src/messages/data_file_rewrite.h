// The background rewrite of the data file: the store as it stood at a position of the journal,
// read back from the disk (the data file, with the journal's changes up to there) and written
// whole in place of the data file, the journal switching in the same step. Reading it back
// costs a read of the file, but no copy of the store is kept while the program runs.
#pragma once

#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "platform/t_atomic_file_writer.h"
#include "platform/t_date_time.h"

#include <cstdint>

// expiry_days and now are those of the start-up load, so that the same messages count as
// expired. Raises std::runtime_error with a text for the user when the files cannot be read or
// written; the data file and the journal then stay as they were.
void rewrite_data_file(t_mess_file& file, const t_mess_journal& journal, std::int32_t expiry_days,
                       t_date_time now, std::uint64_t covered,
                       const t_atomic_file_writer::t_commit_hooks& hooks);
