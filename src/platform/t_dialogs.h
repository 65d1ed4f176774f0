// Every dialog the program opens is reached through this interface, so the window code never
// calls a modal dialog directly and tests can script the user's answers.
#pragma once

#include "platform/t_canvas.h"
#include "platform/t_colour.h"

#include <optional>
#include <string>

struct t_font_choice
{
    std::string name;
    t_colour colour = cl_black;
    int size = 9;
    t_font_style style = 0;
};

enum class t_font_dialog_kind
{
    titles,   // face and colour only
    messages, // face, colour, size 5..18 and the four styles
};

// What the graphics dialog edits.
struct t_graphics_options
{
    bool bitmapped_background = true;
    std::string background_bitmap_file;
    int graphics_level = 1;
};

enum class t_message_kind
{
    information,
    error,
};

class t_dialogs
{
public:
    virtual ~t_dialogs() = default;
    // The colour confirmed, or nothing on cancel. caption names the colour being set (a text
    // marked for translation in context "t_dialogs").
    virtual std::optional<t_colour> choose_colour(t_colour initial, bool solid_only,
                                                  const std::string& caption) = 0;
    virtual std::optional<t_font_choice> choose_font(const t_font_choice& initial,
                                                     t_font_dialog_kind kind) = 0;
    // A file's full path, or nothing on cancel. filter is "description|pattern".
    virtual std::optional<std::string> open_file(const std::string& filter) = 0;
    // The full path of a file to write, or nothing on cancel; suggested_name is the name the
    // dialog offers first, and its extension is added to a name typed without one. The user
    // has confirmed replacing a file that exists.
    virtual std::optional<std::string> save_file_name(const std::string& filter,
                                                      const std::string& suggested_name) = 0;
    // The edited text on OK, nothing on cancel.
    virtual std::optional<std::string>
    input_box(const std::string& caption, const std::string& prompt, const std::string& text) = 0;
    virtual void message_box(const std::string& text, t_message_kind kind) = 0;
    // A question that the user answers with yes or no (text is shown as message_box shows
    // it); true for yes. Where no one can be asked, the answer is no.
    virtual bool question(const std::string& text)
    {
        (void)text;
        return false;
    }
    // Shows the graphics dialog on options; true and options changed when confirmed.
    virtual bool graphics_form(t_graphics_options& options) = 0;
    virtual void about_form() = 0;
};
