// The main window's controls: see the header.
#include "app/window/t_main_form_widgets.h"

#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "app/window/t_font_follower.h"
#include "app/window/t_label_widths.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace
{
// The button panel: one pixel of raised frame, the edit line 3 pixels in from its sides and 4
// below its top, the status panel 2 pixels below the edit line and 4 above the lower edge.
constexpr int button_frame = 1;
constexpr int button_side_margin = 2;
constexpr int button_top_margin = 3;
constexpr int button_row_gap = 2;
constexpr int button_bottom_margin = 3;

// The status panel: a two-pixel sunken frame, the labels in a row with room around them.
constexpr int status_frame = 2;
constexpr int status_side_margin = 6;
constexpr int status_vertical_margin = 2;
constexpr int status_label_gap = 9;

// The calendar keeps the face its pictures were designed with, whatever the desktop's font.
const char* const calendar_font_name = "MS Sans Serif";
constexpr int calendar_font_points = 8;

// The pixels a label adds around its text: contents margins, margin and indent.
int label_extras(const QLabel& label)
{
    const QMargins m = label.contentsMargins();
    return m.left() + m.right() + 2 * label.margin() + std::max(0, label.indent());
}

// Each label at least as wide as the widest text the centre block tracking can give it.
void fit_labels_to_their_texts(TMainForm& form)
{
    const t_label_widths widths = status_label_widths(form.HourLabel->fontMetrics(), form.locale());
    const auto fit = [](QLabel* label, int text_width)
    { label->setMinimumWidth(text_width + label_extras(*label)); };
    fit(form.HourLabel, widths.hour);
    fit(form.DayLabel, widths.day);
    fit(form.MonthLabel, widths.month);
    fit(form.YearLabel, widths.year);
}
} // namespace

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
    new t_font_follower(form,
                        [&form]
                        {
                            fit_to_font(form);
                            form.FormResize();
                        });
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
    box->setFont(QFont(calendar_font_name, calendar_font_points));
    box->setToolTipDuration(-1);
    TMainForm* f = &form_;
    box->on_paint = [f](t_canvas& canvas) { f->CalendarPaintBoxPaint(canvas); };
    box->on_mouse_down = [f](Qt::MouseButton b, int x, int y)
    { f->CalendarPaintBoxMouseDown(b, x, y); };
    box->on_mouse_up = [f] { f->ButtonMouseUp(); };
    inside->addWidget(box);
    form_.CalendarPanel = panel;
    form_.CalendarPaintBox = box;
}

// The edit line fills the panel's width through the layout; the status panel is centred in
// the window's width by lay_out, on the row the layout keeps free for it.
void t_main_form_widgets::create_button_panel(QWidget* central)
{
    auto* panel = new QFrame(central);
    form_.ButtonPanel = panel;
    panel->setObjectName("ButtonPanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(button_frame);
    form_.MessageEdit = new QLineEdit("xxx", panel);
    form_.MessageEdit->setObjectName("MessageEdit");
    // A message of any length that the data file can hold can be shown and entered again.
    form_.MessageEdit->setMaxLength(std::numeric_limits<int>::max());
    // The paint hides the line where no entry can be made; its place stays.
    QSizePolicy policy = form_.MessageEdit->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    form_.MessageEdit->setSizePolicy(policy);
    create_date_time_panel();

    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(button_side_margin, button_top_margin, button_side_margin,
                             button_bottom_margin);
    rows->setSpacing(0);
    rows->addWidget(form_.MessageEdit);
    rows->addSpacing(0); // the status panel's row, sized by fit_to_font
    fit_to_font(form_);
}

void t_main_form_widgets::fit_to_font(TMainForm& form)
{
    QFrame* status = form.DateTimePanel;
    fit_labels_to_their_texts(form);
    const QSize natural = status->minimumSizeHint();
    status->setFixedSize(std::max(date_time_panel_width, natural.width()),
                         std::max(date_time_panel_height, natural.height()));

    QFrame* panel = form.ButtonPanel;
    auto* rows = static_cast<QVBoxLayout*>(panel->layout());
    rows->itemAt(1)->spacerItem()->changeSize(0, button_row_gap + status->height(),
                                              QSizePolicy::Minimum, QSizePolicy::Fixed);
    rows->invalidate();
    panel->setFixedHeight(std::max(button_panel_height, panel->sizeHint().height()));
}

void t_main_form_widgets::create_date_time_panel()
{
    auto* panel = new QFrame(form_.ButtonPanel);
    form_.DateTimePanel = panel;
    panel->setObjectName("DateTimePanel");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(status_frame);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(status_side_margin, status_vertical_margin, status_side_margin,
                            status_vertical_margin);
    row->setSpacing(status_label_gap);
    const auto make_label = [&](const char* name, const char* caption)
    {
        auto* label = new QLabel(caption, panel);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
        return label;
    };
    form_.HourLabel = make_label("HourLabel", "11:15 am");
    form_.DayLabel = make_label("DayLabel", "Wed 23");
    form_.MonthLabel = make_label("MonthLabel", "Mar");
    form_.YearLabel = make_label("YearLabel", "1997");
}

void t_main_form_widgets::lay_out(TMainForm& form)
{
    QFrame* status = form.DateTimePanel;
    const int top =
        form.ButtonPanel->height() - button_frame - button_bottom_margin - status->height();
    status->move(form.width() / 2 - status->width() / 2, top);
}

QSize t_main_form_widgets::minimum_window_size(const TMainForm& form)
{
    return {2 * form.DateTimePanel->width(), 3 * form.ButtonPanel->height()};
}
