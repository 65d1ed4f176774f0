// A point in real coordinates, for figures cut at a border between whole pixels.
#pragma once

struct t_real_point
{
    double x = 0;
    double y = 0;
    friend bool operator==(const t_real_point&, const t_real_point&) = default;
};
