// The main window's controls: the calendar panel with the paint box above, and below it the
// button panel with the message edit line and the date/time status panel with its four
// labels; their names, fonts, design-time captions and places. The paint box's events go to
// the window's handlers.
#pragma once

class QWidget;
class TMainForm;

class t_main_form_widgets
{
public:
    static constexpr int button_panel_height = 57;
    static constexpr int date_time_panel_width = 205;

    // Builds the controls as form's central widget and fills the form's component members.
    static void create(TMainForm& form);
    // Stretches the edit line across the button panel and centres the status panel in the
    // form's width.
    static void lay_out(TMainForm& form);

private:
    explicit t_main_form_widgets(TMainForm& form) : form_(form) {}

    void create_calendar_panel(QWidget* central);
    void create_button_panel(QWidget* central);
    void create_date_time_panel();

    TMainForm& form_;
};
