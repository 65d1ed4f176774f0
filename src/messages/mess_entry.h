// Entering a message from the edit line and the line that records each entry in the log file.
#pragma once

#include "messages/t_mess_key.h"
#include "messages/t_mess_list.h"
#include "platform/t_date_time.h"
#include "platform/t_locale_info.h"

#include <string>

// An empty text removes every message stored under exactly that key (messages of blocks
// inside it stay); any other text is appended under that key, CR and LF becoming spaces.
void enter_mess_text(t_mess_list& list, const t_mess_key& key, const std::string& text);

// The locale's short date, one space and its long time; the date alone at exactly 00:00:00.
std::string default_date_time_text(t_date_time moment, const t_locale_info& locale);

// One log line without its line end: two spaces, the time stamp, the centre key in widths
// 6, 4, 4, 4, 4, two spaces and the text (CR and LF in it written as spaces).
std::string format_log_line(t_date_time now, const t_locale_info& locale, const t_mess_key& key,
                            const std::string& text);

// Appends line and CR LF to the log file, creating it when missing. Raises std::runtime_error
// naming the file when it cannot be written.
void append_log_line(const std::string& log_file_name, const std::string& line);
