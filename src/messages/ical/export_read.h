// The read the command line's export starts with: the messages of the data file and of its
// journal, as a load would find them (the same lines taken, expired or left out as holding no
// message, the journal's changes made on them), but kept as the parse makes them, without the
// store's lookup index, which the export has no use for (see t_export_records). It changes
// nothing on the disk.
#pragma once

#include "messages/ical/t_export_records.h"
#include "platform/t_date_time.h"

#include <cstdint>
#include <string>
#include <vector>

struct t_export_read
{
    t_export_records records;
    // The lines of the data file that hold no message, as they are.
    std::vector<std::string> bad_lines;
    // Empty, or why the data file cannot be read (nothing is then read, the journal neither).
    std::string error;
};

// The messages of the data file data_file_name whose block begins after now - expiry_days x 24
// hours, then the changes of its journal; a missing data file holds none.
t_export_read read_for_export(const std::string& data_file_name, std::int32_t expiry_days,
                              t_date_time now);
