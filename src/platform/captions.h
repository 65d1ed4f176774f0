// The texts of hours and quarter hours, in the 12-hour ("9 am", "9:15 am") or 24-hour
// ("0900", "0915") form.
#pragma once

#include <string>

std::string hour_caption(int hour, bool time_24_hour);
std::string qtr_hr_caption(int hour, int minute, bool time_24_hour);
