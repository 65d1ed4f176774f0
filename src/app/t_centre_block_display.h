// What the button panel shows of the blocks under the crosshair after each paint: their year,
// month, day and hour in the four status labels, and the finest one's message in the edit
// line, which is shown, and given the focus, only where the paint allows an entry.
//
// The edit line keeps what the user types across repaints (a resize, an uncovering, the next
// hint) while it names the same block. Its text becomes the block's message again when the
// block changes, when that block's stored message changes, and after an entry.
#pragma once

#include "messages/t_mess_key.h"

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
struct t_paint_result;

class t_centre_block_display
{
public:
    t_centre_block_display(QLabel& year, QLabel& month, QLabel& day, QLabel& hour, QLineEdit& edit);

    void show(const t_paint_result& result);

    // A message was entered: the next paint puts the block's message into the edit line.
    void entered() { text_source_.reset(); }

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
};
