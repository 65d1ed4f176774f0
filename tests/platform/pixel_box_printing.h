// How the platform tests print pixel boxes and spans in their failure messages.
#pragma once

#include "platform/t_pixel_box.h"
#include "platform/t_rounded_box.h"

#include <ostream>

inline void PrintTo(const t_pixel_box& b, std::ostream* out)
{
    *out << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

inline void PrintTo(const t_rounded_box::t_span& s, std::ostream* out)
{
    *out << "[" << s.left << ", " << s.right << "]";
}
