// The reminder that the hint line shows in place of the hint where no notification service
// took it: from the first paint after it came until the calendar moves (a shift, a zoom, a
// jump to a level or to a block), so that it stays on screen while nothing else happens.
#pragma once

#include "navigation/t_block_mover.h"

#include <string>

class t_reminder_line
{
public:
    // Shows text from the next paint on, after a reminder still shown there.
    void show(const std::string& text);

    // The text a paint with the outermost block where mover has it draws: the reminders shown
    // since the block was last found where it is now, the earlier ones being gone once it
    // moved.
    const std::string& text_at(const t_block_mover& mover);

    bool shown() const { return !text_.empty() || !coming_.empty(); }

private:
    std::string text_;    // on the hint line
    std::string coming_;  // shown from the next paint on
    bool placed_ = false; // a paint has noted where the block was
    double pos_x_ = 0;
    double pos_y_ = 0;
    double size_x_ = 0;
    double size_y_ = 0;
};
