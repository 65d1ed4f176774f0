// Services for benchmarks that build the main window: dialogs that answer nothing (a
// start-up must open none, so each call is counted) and a desktop that starts nothing.
#pragma once

#include "platform/t_desktop.h"
#include "platform/t_dialogs.h"

#include <cstdio>
#include <optional>
#include <string>

// Answers no dialog: start-up must not open any, so every call is counted as a failure.
class silent_dialogs : public t_dialogs
{
public:
    int calls = 0;
    std::optional<t_colour> choose_colour(t_colour, bool, const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<t_font_choice> choose_font(const t_font_choice&, t_font_dialog_kind) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<std::string> open_file(const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<std::string> save_file_name(const std::string&, const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    std::optional<std::string> input_box(const std::string&, const std::string&,
                                         const std::string&) override
    {
        ++calls;
        return std::nullopt;
    }
    void message_box(const std::string& text, t_message_kind) override
    {
        ++calls;
        std::fprintf(stderr, "start-up reported: %s\n", text.c_str());
    }
    bool graphics_form(t_graphics_options&) override
    {
        ++calls;
        return false;
    }
    void about_form() override { ++calls; }
};

class silent_desktop : public t_desktop
{
public:
    bool start_viewer(const std::string&) override { return false; }
    bool show_help(const std::string&) override { return false; }
};
