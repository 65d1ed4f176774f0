// A scripted stand-in for the program's dialogs: each kind of dialog answers from its own
// queue, in order, and every call is recorded so tests can check what the user was shown.
// A dialog called with no answer left throws, so a test never hangs on a loop that asks again.
#pragma once

#include "platform/t_dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class fake_dialogs : public t_dialogs
{
public:
    struct colour_call
    {
        t_colour initial;
        bool solid_only;
        std::string caption;
    };
    struct font_call
    {
        t_font_choice initial;
        t_font_dialog_kind kind;
    };
    struct input_call
    {
        std::string caption;
        std::string prompt;
        std::string text;
    };
    struct save_call
    {
        std::string filter;
        std::string suggested_name;
    };
    struct message_call
    {
        std::string text;
        t_message_kind kind;
    };

    // Answers, consumed front first; nothing stands for Cancel.
    std::deque<std::optional<t_colour>> colour_answers;
    std::deque<std::optional<t_font_choice>> font_answers;
    std::deque<std::optional<std::string>> file_answers;
    std::deque<std::optional<std::string>> save_answers;
    std::deque<std::optional<std::string>> input_answers;
    std::deque<bool> question_answers; // yes or no; none left: yes
    // Plays the user in the graphics dialog: edits the options and says whether OK was pressed.
    std::function<bool(t_graphics_options&)> graphics_answer;

    std::vector<colour_call> colour_calls;
    std::vector<font_call> font_calls;
    std::vector<std::string> file_calls; // the filters
    std::vector<save_call> save_calls;
    std::vector<input_call> input_calls;
    std::vector<message_call> message_calls;
    std::vector<std::string> question_calls;
    std::vector<t_graphics_options> graphics_calls; // the options as the dialog received them
    int about_calls = 0;

    std::optional<t_colour> choose_colour(t_colour initial, bool solid_only,
                                          const std::string& caption) override
    {
        colour_calls.push_back({initial, solid_only, caption});
        return next(colour_answers, "choose_colour");
    }

    std::optional<t_font_choice> choose_font(const t_font_choice& initial,
                                             t_font_dialog_kind kind) override
    {
        font_calls.push_back({initial, kind});
        return next(font_answers, "choose_font");
    }

    std::optional<std::string> open_file(const std::string& filter) override
    {
        file_calls.push_back(filter);
        return next(file_answers, "open_file");
    }

    std::optional<std::string> save_file_name(const std::string& filter,
                                              const std::string& suggested_name) override
    {
        save_calls.push_back({filter, suggested_name});
        return next(save_answers, "save_file_name");
    }

    std::optional<std::string> input_box(const std::string& caption, const std::string& prompt,
                                         const std::string& text) override
    {
        input_calls.push_back({caption, prompt, text});
        return next(input_answers, "input_box");
    }

    void message_box(const std::string& text, t_message_kind kind) override
    {
        message_calls.push_back({text, kind});
    }

    bool question(const std::string& text) override
    {
        question_calls.push_back(text);
        if (question_answers.empty())
            return true; // as if the question had not been asked
        const bool answer = question_answers.front();
        question_answers.pop_front();
        return answer;
    }

    bool graphics_form(t_graphics_options& options) override
    {
        graphics_calls.push_back(options);
        if (!graphics_answer)
            throw std::logic_error("graphics_form: no scripted answer");
        return graphics_answer(options);
    }

    void about_form() override { ++about_calls; }

private:
    template <typename T> static T next(std::deque<T>& answers, const char* dialog)
    {
        if (answers.empty())
            throw std::logic_error(std::string(dialog) + ": no scripted answer left");
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};
