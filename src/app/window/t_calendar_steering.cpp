// The calendar's steering: see the header.
#include "app/window/t_calendar_steering.h"

#include "app/window/TMainForm.h"
#include "app/window/qt_navigation_input.h"
#include "app/window/t_calendar_paint_box.h"
#include "app/window/t_key_preview.h"
#include "render/t_block_placement.h"

#include <QAction>
#include <QLineEdit>
#include <QTimer>

// Turns mouse presses, keys, wheel turns, pinches and menu actions into changes of the form's
// block mover, most of them through an input map, and then asks the paint box to repaint. A zoom
// press sets zoom_timer_enabled and held_zoom_, which the timer's handler reads to repeat the step
// until release clears the flag. While that flag is set, wheel and pinch are ignored. Each entry
// point that uses the block mover first checks that there is one; the private helpers rely on that
// check.
t_calendar_steering::t_calendar_steering(TMainForm& form, const t_clock& clock,
                                         const QWidget& own_keys_area)
    : form_(form), clock_(clock),
      key_preview_(std::make_unique<t_key_preview>(form, *form.MessageEdit))
{
    key_preview_->on_key_down = [&form](int key, Qt::KeyboardModifiers modifiers)
    { form.FormKeyDown(key, modifiers); };
    key_preview_->on_edit_key_down = [&form](int key) { form.MessageEditKeyDown(key); };
    key_preview_->leave_alone(own_keys_area);
    connect(form.TodayItm, &QAction::triggered, this, &t_calendar_steering::TodayItmClick);
    form.ZoomTimer = new QTimer(&form);
    form.ZoomTimer->setObjectName(QStringLiteral("ZoomTimer"));
    form.ZoomTimer->setInterval(zoom_repeat_ms);
    connect(form.ZoomTimer, &QTimer::timeout, this, &t_calendar_steering::ZoomTimerTimer);
    t_calendar_paint_box& box = *form.CalendarPaintBox;
    box.on_wheel = [this](int angle) { CalendarPaintBoxMouseWheel(angle); };
    box.on_pinch = [this](double change) { CalendarPaintBoxPinch(change); };
    box.on_pinch_ended = [this] { gestures_.pinch_ended(); };
}

t_input_map t_calendar_steering::input_map() const
{
    // Built afresh for each use, so a resized paint box needs no notification here.
    return t_input_map(form_.CalendarPaintBox->width(), form_.CalendarPaintBox->height());
}

void t_calendar_steering::invalidate()
{
    form_.CalendarPaintBox->update();
}

void t_calendar_steering::press(Qt::MouseButton button, int x, int y)
{
    if (!form_.block_mover)
        return;
    const t_input_action action = input_map().press(navigation_button(button), x, y);
    action.apply_to(*form_.block_mover);
    if (!action.zooms())
        return;
    // Set even at the last level, where the timer stays off, so wheel and pinch are still shut out
    // until the release.
    form_.zoom_timer_enabled = true; // until the release; no repaint before it
    // Must precede at_last_level, which picks its limit by this direction.
    held_zoom_ = action.kind;
    if (!at_last_level())
        form_.ZoomTimer->start();
}

void t_calendar_steering::release()
{
    form_.zoom_timer_enabled = false;
    form_.ZoomTimer->stop();
    invalidate();
}

bool t_calendar_steering::at_last_level() const
{
    // Size grows as the zoom goes in, so zooming in ends at the quarter-hour size and zooming out
    // at the year size. Needs a block mover.
    const double size = form_.block_mover->get_size_x();
    return held_zoom_ == t_input_action::zoom_in ? size >= level_size[qtr_hr_level]
                                                 : size <= level_size[yr_level];
}

// The press is still held: one more step the same way, painted at once (without the
// crosshair, as every paint while a zoom press is held).
void t_calendar_steering::ZoomTimerTimer()
{
    if (!form_.block_mover || !form_.zoom_timer_enabled)
    {
        form_.ZoomTimer->stop();
        return;
    }
    t_input_action{held_zoom_}.apply_to(*form_.block_mover);
    // Tested after the step, so the timer stops with the step that reaches the limit instead of
    // firing once more.
    if (at_last_level())
        form_.ZoomTimer->stop();
    invalidate();
}

void t_calendar_steering::key(int key, Qt::KeyboardModifiers modifiers)
{
    if (form_.block_mover &&
        input_map().key(navigation_key(key), shift_held(modifiers)).apply_to(*form_.block_mover))
        invalidate();
}

void t_calendar_steering::jump(unsigned level)
{
    if (!form_.block_mover)
        return;
    form_.block_mover->jump_magnify(level);
    invalidate();
}

// Defined here because the unique_ptr's deleter needs the complete t_key_preview, which the header
// only forward-declares.
t_calendar_steering::~t_calendar_steering() = default;

void t_calendar_steering::TodayItmClick()
{
    if (!form_.block_mover)
        return;
    centre_on_now(*form_.block_mover, form_.CalendarPaintBox->width(),
                  form_.CalendarPaintBox->height(), form_.settings.messages_font_size, clock_.now(),
                  form_.locale().first_day_of_week);
    invalidate();
}

void t_calendar_steering::zoom_steps(int steps)
{
    const t_nav_key key = steps > 0 ? t_nav_key::page_up : t_nav_key::page_down;
    bool changed = false;
    // The step stands left of the || so that it runs on every pass; the other way round, the first
    // success would skip the rest. With steps = -3, page_down is applied three times and one
    // repaint follows.
    for (int i = 0; i < (steps > 0 ? steps : -steps); ++i)
        changed = input_map().key(key, true).apply_to(*form_.block_mover) || changed;
    if (changed)
        invalidate();
}

// A wheel turned while a zoom press is held changes nothing, and counts for nothing later.
void t_calendar_steering::CalendarPaintBoxMouseWheel(int angle)
{
    if (!form_.block_mover || form_.zoom_timer_enabled)
        return;
    if (const int steps = gestures_.wheel(angle))
        zoom_steps(steps);
}

void t_calendar_steering::CalendarPaintBoxPinch(double change)
{
    if (!form_.block_mover || form_.zoom_timer_enabled)
        return;
    // Zero means the pinch has not yet made up a step.
    if (const int step = gestures_.pinch(change))
        zoom_steps(step);
}
