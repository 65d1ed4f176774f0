// The status labels and the edit line after a paint: see the header.
#include "app/window/t_centre_block_display.h"

#include "messages/t_mess_drafts.h"
#include "render/paint_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace
{
QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

t_centre_block_display::t_centre_block_display(QLabel& year, QLabel& month, QLabel& day,
                                               QLabel& hour, QLineEdit& edit)
    : year_(year), month_(month), day_(day), hour_(hour), edit_(edit)
{
}

void t_centre_block_display::show(const t_paint_result& result)
{
    year_.setText(qs(result.status.year));
    month_.setText(qs(result.status.month));
    day_.setText(qs(result.status.day));
    hour_.setText(qs(result.status.hour));
    const t_mess_key& key = result.status.edit_key;
    const std::string& mess = result.status.edit;
    if (!text_source_ || !(text_source_->key == key) || text_source_->mess != mess)
    {
        keep_typed_text();
        const std::string* draft = drafts_ ? drafts_->find(key) : nullptr;
        const bool same_block = text_source_ && text_source_->key == key;
        // A stored message that changed under the user's typing is shown; what was typed
        // waits as the draft for the next time.
        draft_to_tell_ = draft && !same_block;
        edit_.setText(qs(draft_to_tell_ ? *draft : mess));
        text_source_ = t_text_source{key, mess};
    }
    if (draft_to_tell_ && result.edit_visible)
    {
        draft_to_tell_ = false;
        if (draft_shown_)
            draft_shown_();
    }
    // Asked before the edit line hides, which passes a focus it had on down the window.
    const bool held_elsewhere = held_elsewhere_ && held_elsewhere_();
    edit_.setVisible(result.edit_visible);
    if (held_elsewhere)
        return;
    if (edit_.isVisible())
        edit_.setFocus();
    else if (calendar_)
        calendar_->setFocus();
}

void t_centre_block_display::entered()
{
    if (drafts_ && text_source_)
        drafts_->drop(text_source_->key);
    text_source_.reset();
}

// Only what the user typed counts: a line the program filled (a message, a draft put back)
// changes no draft.
void t_centre_block_display::keep_typed_text()
{
    if (!drafts_ || !text_source_ || !edit_.isModified())
        return;
    const std::string text = edit_.text().toStdString();
    if (text == text_source_->mess)
        drafts_->drop(text_source_->key);
    else
        drafts_->keep(text_source_->key, text); // an empty line drops it too
    edit_.setModified(false);
}
