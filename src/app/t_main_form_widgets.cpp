// The main window's controls: see the header.
#include "app/t_main_form_widgets.h"

#include "app/TMainForm.h"
#include "app/t_calendar_paint_box.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <limits>

// Builds the main window's controls as a tree of Qt widgets and leaves pointers to them in the
// form's component members. A builder that lives only for this call holds the form; it makes the
// calendar panel, which takes all spare height, and then the button panel, whose height is fixed.
// The edit line and status panel sit at fixed coordinates outside any layout, so they follow a
// change of width only when lay_out is called.
void t_main_form_widgets::create(TMainForm& form)
{
    t_main_form_widgets widgets(form);
    auto* central = new QWidget(&form);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    widgets.create_calendar_panel(central);
    column->addWidget(form.CalendarPanel, 1);
    widgets.create_button_panel(central);
    column->addWidget(form.ButtonPanel);
    form.setCentralWidget(central);
}

void t_main_form_widgets::create_calendar_panel(QWidget* central)
{
    auto* panel = new QFrame(central);
    panel->setObjectName("CalendarPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(1, 1, 1, 1);
    auto* box = new t_calendar_paint_box(panel);
    box->setToolTipDuration(-1);
    // The handlers capture the form's address, not this builder: the builder is gone when create
    // returns, while the paint box goes on calling them.
    TMainForm* f = &form_;
    box->on_paint = [f](t_canvas& canvas) { f->CalendarPaintBoxPaint(canvas); };
    box->on_mouse_down = [f](Qt::MouseButton b, int x, int y)
    { f->CalendarPaintBoxMouseDown(b, x, y); };
    box->on_mouse_up = [f] { f->ButtonMouseUp(); };
    inside->addWidget(box);
    form_.CalendarPanel = panel;
    form_.CalendarPaintBox = box;
}

void t_main_form_widgets::create_button_panel(QWidget* central)
{
    auto* panel = new QFrame(central);
    // Set before create_date_time_panel runs below, which takes its parent from this member.
    form_.ButtonPanel = panel;
    panel->setObjectName("ButtonPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedHeight(button_panel_height);
    form_.MessageEdit = new QLineEdit("xxx", panel);
    form_.MessageEdit->setObjectName("MessageEdit");
    form_.MessageEdit->setGeometry(8, 4, 541, 21);
    // A message of any length that the data file can hold can be shown and entered again.
    form_.MessageEdit->setMaxLength(std::numeric_limits<int>::max());
    create_date_time_panel();
}

void t_main_form_widgets::create_date_time_panel()
{
    auto* panel = new QFrame(form_.ButtonPanel);
    panel->setObjectName("DateTimePanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(228, 28, date_time_panel_width, 25);
    const QFont label_font("Arial", 9);
    const auto make_label = [&](const char* name, const char* caption, int left, int width)
    {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(name);
        label->setFont(label_font);
        label->setGeometry(left, 4, width, 15);
        return label;
    };
    form_.HourLabel = make_label("HourLabel", "11:15 am", 12, 52);
    form_.DayLabel = make_label("DayLabel", "Wed 23", 76, 42);
    form_.MonthLabel = make_label("MonthLabel", "Mar", 132, 20);
    form_.YearLabel = make_label("YearLabel", "1997", 164, 28);
    form_.DateTimePanel = panel;
}

void t_main_form_widgets::lay_out(TMainForm& form)
{
    QLineEdit* edit = form.MessageEdit;
    edit->resize(form.ButtonPanel->width() - 6, edit->height());
    // Both halves are whole numbers: a form 642 wide gives 321 - 102 = 219, since 205 / 2 is 102.
    // The panel keeps its y.
    form.DateTimePanel->move(form.width() / 2 - date_time_panel_width / 2, form.DateTimePanel->y());
}
