// The reminder in the hint line: see the header.
#include "render/t_reminder_line.h"

namespace
{
// Joins reminders into one hint line text in two stages: show queues them in coming_, and text_at,
// called at a paint, moves the queue into text_.
constexpr const char* separator = "   ";
} // namespace

void t_reminder_line::show(const std::string& text)
{
    coming_ = coming_.empty() ? text : coming_ + separator + text;
}

const std::string& t_reminder_line::text_at(const t_block_mover& mover)
{
    const bool moved = mover.get_pos_x() != pos_x_ || mover.get_pos_y() != pos_y_ ||
                       mover.get_size_x() != size_x_ || mover.get_size_y() != size_y_;
    // Until a first paint has noted a position, the stored zeros mean nothing and must not count
    // as a move.
    if (placed_ && moved)
        text_.clear();
    // Done after the clearing, so a reminder queued before the move is still shown.
    if (!coming_.empty())
    {
        text_ = text_.empty() ? coming_ : text_ + separator + coming_;
        coming_.clear();
    }
    placed_ = true;
    pos_x_ = mover.get_pos_x();
    pos_y_ = mover.get_pos_y();
    size_x_ = mover.get_size_x();
    size_y_ = mover.get_size_y();
    return text_;
}
