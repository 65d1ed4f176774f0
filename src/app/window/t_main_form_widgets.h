// The main window's controls: the calendar panel with the paint box above, and below it the
// button panel with the message edit line and the date/time status panel with its four
// labels; their names, fonts, design-time captions and places. The paint box's events go to
// the window's handlers.
//
// The edit line and the labels are in the desktop's font and the panels are laid out from its
// metrics: the design sizes below are what they take at the usual desktop font and the least
// they ever take, a larger font makes them larger, and each label is wide enough for every
// date or time text it can show in the window's locale. The paint box keeps the calendar's
// own font.
//
//   ButtonPanel (raised, full width)
//   +--------------------------------------------------------------------+
//   | MessageEdit, 3 pixels from each side                               |
//   |            +------------------------------------+                  |
//   |            | HourLabel DayLabel MonthLabel Year |  DateTimePanel,  |
//   |            +------------------------------------+  centred         |
//   +--------------------------------------------------------------------+
#pragma once

#include <QSize>

class QWidget;
class TMainForm;

class t_main_form_widgets
{
public:
    static constexpr int button_panel_height = 57;
    static constexpr int date_time_panel_width = 205;
    static constexpr int date_time_panel_height = 25;

    // Builds the controls as form's central widget and fills the form's component members.
    static void create(TMainForm& form);
    // Sizes the labels, the status panel and the button panel for the font they now have:
    // at creation, and again when the desktop's font changes while the window is open.
    static void fit_to_font(TMainForm& form);
    // Centres the status panel in the form's width, on its row below the edit line; the edit
    // line is stretched across the button panel by the panel's layout.
    static void lay_out(TMainForm& form);
    // The least size of the window: twice the status panel's width, three times the button
    // panel's height.
    static QSize minimum_window_size(const TMainForm& form);

private:
    explicit t_main_form_widgets(TMainForm& form) : form_(form) {}

    void create_calendar_panel(QWidget* central);
    void create_button_panel(QWidget* central);
    void create_date_time_panel();

    TMainForm& form_;
};
