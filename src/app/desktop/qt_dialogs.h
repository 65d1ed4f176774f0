// The program's dialogs on Qt Widgets: colour, font, open-file, save-file, input and message
// boxes and
// the two forms, each shown modally over the parent window.
#pragma once

#include "platform/t_dialogs.h"

#include <QString>

class QWidget;

// A file filter given as "description|pattern|description|pattern..." in Qt's form,
// "description (pattern);;description (pattern)".
QString qt_file_filter(const std::string& filter);

class qt_dialogs : public t_dialogs
{
public:
    explicit qt_dialogs(QWidget* parent);

    // solid_only has no meaning here: Qt's colour dialog offers no dithered colours.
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
    // The window a dialog is shown over: the modal dialog now open (the graphics dialog asking
    // for a file), else the parent window.
    QWidget* owner() const;

    QWidget* parent_;
};
