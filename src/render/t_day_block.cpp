// A day cell: see the header.
#include "render/t_day_block.h"

#include "navigation/t_block_mover.h"
#include "navigation/t_vis_block_processor.h"
#include "render/month_weekdays.h"
#include "render/t_cell_layout.h"
#include "render/t_hr_block.h"

// Draws one day cell of a month and then the hours inside it. The constructor only places the cell
// and records its year and month; display_next works out the day number, looks up the message,
// draws, reports to the centre tracking and walks the hours, each step using what the earlier ones
// set.
t_day_block::t_day_block(t_block_tree_context& tree, std::int32_t index, std::int32_t yr,
                         std::int32_t mth, double parent_x, double parent_y, double parent_w,
                         double parent_h, std::int32_t cols, std::int32_t rows)
    : t_block(tree, index, parent_x, parent_y, parent_w, parent_h, cols, rows)
{
    this->yr = yr;
    this->mth = mth;
}

void t_day_block::display_next(std::uint16_t& first_cell, std::uint16_t& last_cell)
{
    if (!level_visible(day_level))
        return;
    // Zero means not yet computed, as even a 28-day month starting in cell 0 ends in cell 27. Both
    // values are references, so later cells of the walk reuse them.
    if (last_cell == 0)
        month_weekdays(first_cell, last_cell, yr, mth, tree.locale.first_day_of_week);
    // With first_cell 3, index 3 gives day 1; blank cells before it get 0 or less and return
    // below.
    day = index - first_cell + 1;
    if (index < first_cell || index > last_cell)
        return;
    bool mess_below = false;
    tree.mess_list.find_mess(yr, mth, day, -1, -1, mess_below, mess);
    const bool current = yr == tree.today_yr && mth == tree.today_mth && day == tree.today_day;
    const unsigned weekday = weekday_of_column(unsigned(index % 7), tree.locale.first_day_of_week);
    const std::string title = tree.locale.short_day_names[weekday] + " " + std::to_string(day);
    tree.drawer.draw_block(title, mess, current, pos_x, pos_y, size_x, size_y, mess_below);
    tree.vis_block_processor->set_day(mess, day, face_hold());
    display_hrs();
}

void t_day_block::display_hrs()
{
    // The loop has no bound of its own: it ends when an hour block, already displayed, answers
    // no_more().
    for (std::int32_t i = 0;; ++i)
    {
        t_hr_block hr_block(tree, i, yr, mth, day, pos_x, pos_y, size_x, size_y,
                            level_grid[hr_level].cols, level_grid[hr_level].rows);
        hr_block.display_next();
        if (hr_block.no_more())
            break;
    }
}
