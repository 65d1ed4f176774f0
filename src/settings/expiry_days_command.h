// The Expiry Days command: asks for the number of days old messages are kept, refusing
// anything but a whole number from 0 to 60 and asking again until a valid one is confirmed or
// the box is cancelled, which keeps the old value.
#pragma once

#include "platform/t_dialogs.h"
#include "settings/t_settings.h"

#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr std::int32_t min_expiry_days = 0;
inline constexpr std::int32_t max_expiry_days = 60;

// Reads text as a whole number: leading blanks skipped, then an optional sign and decimal
// digits, or "$" and hexadecimal digits, with nothing after them. Nothing for any other
// form or a number outside the 32-bit range.
std::optional<std::int32_t> parse_whole_number(std::string_view text);

// The number of days in text, or nothing when it is not a whole number from 0 to 60.
std::optional<std::int32_t> parse_expiry_days(std::string_view text);

// ExpiryDaysClick: true when a new value was confirmed and stored in expiry_days.
bool expiry_days_click(t_settings& settings, t_dialogs& dialogs);
