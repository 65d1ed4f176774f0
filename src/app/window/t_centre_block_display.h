// What the button panel shows of the blocks under the crosshair after each paint: their year,
// month, day and hour in the four status labels, and the finest one's message in the edit
// line, which is shown, and given the focus, only where the paint allows an entry; where it is
// hidden, the calendar takes the focus. A part of the window that holds the focus against the
// paints (the find panel while the user works in it) keeps it.
//
// The edit line keeps what the user types across repaints (a resize, an uncovering, the next
// hint) while it names the same block. Its text becomes the block's message again when the
// block changes, when that block's stored message changes, and after an entry. What the user
// typed and did not enter is not lost then: it is kept as the block's draft, and the next time
// the block is under the crosshair the draft is back in the edit line, unentered, and the
// hint line says so. An entry, or typing the line back to the message or empty, ends a draft.
#pragma once

#include "messages/t_mess_key.h"

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;
class t_mess_drafts;
struct t_paint_result;

class t_centre_block_display
{
public:
    t_centre_block_display(QLabel& year, QLabel& month, QLabel& day, QLabel& hour, QLineEdit& edit);

    void show(const t_paint_result& result);

    // A message was entered: the next paint puts the block's message into the edit line, and
    // the block's draft is done with.
    void entered();

    // Drafts are kept in drafts; draft_shown is told each time one is put back in the line.
    // Without this, typing that was not entered is dropped as the line changes.
    void keep_drafts(t_mess_drafts& drafts, std::function<void()> draft_shown)
    {
        drafts_ = &drafts;
        draft_shown_ = std::move(draft_shown);
    }
    // Keeps what is typed in the edit line now, not entered, as its block's draft (before the
    // drafts are written at the end).
    void keep_typed_text();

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
    t_mess_drafts* drafts_ = nullptr;
    std::function<void()> draft_shown_;
    bool draft_to_tell_ = false; // a draft is in the line, not yet said on a visible one
};
