// The program's dialogs, shut once the program has begun to end: from then on no dialog opens
// and nothing waits for an answer. Choices come back cancelled, and the texts of message boxes
// (a save that failed, say) go to standard error instead.
#pragma once

#include "platform/t_dialogs.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class t_ending_dialogs : public t_dialogs
{
public:
    // inner: the real dialogs; they may also be handed in later, once their window exists.
    explicit t_ending_dialogs(std::unique_ptr<t_dialogs> inner, std::ostream& error_stream);
    void set_inner(std::unique_ptr<t_dialogs> inner);

    // From now on no dialog opens.
    void begin_ending() { ending_ = true; }
    bool is_ending() const { return ending_; }

    // Called when an input box is asked for after the ending began: the command asking is
    // asking again after its box was closed, and may go on asking, so the ending has to finish
    // without waiting for that command to return.
    std::function<void()> on_asked_while_ending;

    // The message texts that went to standard error.
    const std::vector<std::string>& reported() const { return reported_texts_; }

    std::optional<t_colour> choose_colour(t_colour initial, bool solid_only,
                                          const std::string& caption) override;
    std::optional<t_font_choice> choose_font(const t_font_choice& initial,
                                             t_font_dialog_kind kind) override;
    std::optional<std::string> open_file(const std::string& filter) override;
    std::optional<std::string> save_file_name(const std::string& filter,
                                              const std::string& suggested_name) override;
    std::optional<std::string> input_box(const std::string& caption, const std::string& prompt,
                                         const std::string& text) override;
    void message_box(const std::string& text, t_message_kind kind) override;
    bool question(const std::string& text) override;
    bool graphics_form(t_graphics_options& options) override;
    void about_form() override;

private:
    std::unique_ptr<t_dialogs> inner_;
    std::ostream& error_stream_;
    bool ending_ = false;
    std::vector<std::string> reported_texts_;
};
