// Passing dialogs on while the program runs, and answering them itself once it ends.
#include "app/start/t_ending_dialogs.h"

#include "app/language/translated_text.h"

#include <ostream>

// While ending_ is false, each call goes to inner_ with its arguments unchanged; once begin_ending
// has set it, inner_ is no longer called and the answers are those of a user who cancels: nullopt
// or false. Nothing here sets the flag back. Two calls do more at that point: input_box tells
// on_asked_while_ending, and message_box writes its text out and keeps it for reported().
t_ending_dialogs::t_ending_dialogs(std::unique_ptr<t_dialogs> inner, std::ostream& error_stream)
    : inner_(std::move(inner)), error_stream_(error_stream)
{
}

void t_ending_dialogs::set_inner(std::unique_ptr<t_dialogs> dialogs)
{
    // Destroys the dialogs held before. The methods do not test inner_ for null, so it has to be
    // set before a dialog is asked for, unless the ending has begun.
    inner_ = std::move(dialogs);
}

std::optional<t_colour> t_ending_dialogs::choose_colour(t_colour initial, bool solid_only,
                                                        const std::string& caption)
{
    if (ending_)
        return std::nullopt;
    return inner_->choose_colour(initial, solid_only, caption);
}

std::optional<t_font_choice> t_ending_dialogs::choose_font(const t_font_choice& initial,
                                                           t_font_dialog_kind kind)
{
    if (ending_)
        return std::nullopt;
    return inner_->choose_font(initial, kind);
}

std::optional<std::string> t_ending_dialogs::open_file(const std::string& filter)
{
    if (ending_)
        return std::nullopt;
    return inner_->open_file(filter);
}

std::optional<std::string> t_ending_dialogs::save_file_name(const std::string& filter,
                                                            const std::string& suggested_name)
{
    if (ending_)
        return std::nullopt;
    return inner_->save_file_name(filter, suggested_name);
}

std::optional<std::string> t_ending_dialogs::input_box(const std::string& caption,
                                                       const std::string& prompt,
                                                       const std::string& text)
{
    if (!ending_)
        return inner_->input_box(caption, prompt, text);
    // With t_program_ending's hook and its default leave_now this call does not come back; the
    // nullopt below is for an unset hook or one that returns.
    if (on_asked_while_ending)
        on_asked_while_ending();
    return std::nullopt;
}

bool t_ending_dialogs::question(const std::string& text)
{
    return !ending_ && inner_->question(text);
}

void t_ending_dialogs::message_box(const std::string& text, t_message_kind kind)
{
    if (!ending_)
    {
        inner_->message_box(text, kind);
        return;
    }
    // Translated as the message box would have shown it (see platform/translatable.h).
    const std::string shown = translated_text("t_dialogs", text);
    // std::endl flushes, which matters because the process may leave through std::_Exit, and that
    // flushes no C++ stream.
    error_stream_ << "horavex: " << shown << std::endl;
    reported_texts_.push_back(shown);
}

bool t_ending_dialogs::graphics_form(t_graphics_options& options)
{
    return !ending_ && inner_->graphics_form(options);
}

void t_ending_dialogs::about_form()
{
    if (!ending_)
        inner_->about_form();
}
