// What the button panel shows of the blocks under the crosshair after each paint: their year,
// month, day and hour in the four status labels, and the finest one's message in the edit
// line, which is shown, and given the focus, only where the paint allows an entry; where it is
// hidden, the calendar takes the focus. A part of the window that holds the focus against the
// paints (the find panel while the user works in it) keeps it.
//
// The edit line keeps what the user types across repaints (a resize, an uncovering, the next
// hint) while it names the same block. Its text becomes the block's message again when the
// block changes, when that block's stored message changes, and after an entry.
#pragma once

#include "messages/t_mess_key.h"

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;
struct t_paint_result;

class t_centre_block_display
{
public:
    t_centre_block_display(QLabel& year, QLabel& month, QLabel& day, QLabel& hour, QLineEdit& edit);

    void show(const t_paint_result& result);

    // A message was entered: the next paint puts the block's message into the edit line.
    void entered() { text_source_.reset(); }

    // calendar takes the focus while the edit line is hidden; while held_elsewhere says so,
    // the paints leave the focus where it is. Without this the paints only focus the edit line.
    void hand_focus(QWidget& calendar, std::function<bool()> held_elsewhere)
    {
        calendar_ = &calendar;
        held_elsewhere_ = std::move(held_elsewhere);
    }

private:
    // The block and its stored message that the edit line's text was last taken from.
    struct t_text_source
    {
        t_mess_key key;
        std::string mess;
    };

    QLabel& year_;
    QLabel& month_;
    QLabel& day_;
    QLabel& hour_;
    QLineEdit& edit_;
    std::optional<t_text_source> text_source_; // none before the first paint and after an entry
    QWidget* calendar_ = nullptr;
    std::function<bool()> held_elsewhere_;
};
