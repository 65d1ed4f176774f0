// What a fill of an outlined figure is for: the pen's outline or the brush's inside.
#pragma once

enum class t_fill_part
{
    outline,
    inside,
};
