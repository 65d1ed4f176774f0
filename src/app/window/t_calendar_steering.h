// The calendar's steering: mouse presses and releases, the keys (through the window's key
// preview), the Level menu's jumps and Today, and what goes beyond a single press. A zoom press
// held down steps again every half second (ZoomTimer), each step painted, until the release or the
// last level; the mouse wheel and touchpad pinches step the zoom exactly as Shift+Page Up /
// Shift+Page Down do. Every change but the press itself asks for a repaint.
#pragma once

#include "navigation/t_input_action.h"
#include "navigation/t_input_map.h"
#include "navigation/t_zoom_gestures.h"

#include <QObject>

#include <memory>

class QWidget;
class TMainForm;
class t_clock;
class t_key_preview;

class t_calendar_steering : public QObject
{
    Q_OBJECT
public:
    // How often a held zoom press steps again.
    static constexpr int zoom_repeat_ms = 500;

    // Makes form's ZoomTimer and its key preview, which leaves the keys pressed in
    // own_keys_area alone, takes the paint box's wheel and pinches and carries out the Today
    // item; clock gives the present moment.
    t_calendar_steering(TMainForm& form, const t_clock& clock, const QWidget& own_keys_area);
    ~t_calendar_steering() override;

    // The paint box's press and release: a press inside the crosshair's circle zooms one step
    // at once and starts the zoom timer, with no repaint until the release.
    void press(Qt::MouseButton button, int x, int y);
    void release();
    // A key of the window (only with Shift held does one act).
    void key(int key, Qt::KeyboardModifiers modifiers);
    // The Level menu: to a level's size / to the block that holds the present moment.
    void jump(unsigned level);
    // The Today item: the present moment itself (the middle of the present quarter hour as it
    // lies at this size) comes under the crosshair, the zoom unchanged, so the blocks of every
    // level drawn around it hold the crosshair.
    void TodayItmClick();

private:
    void ZoomTimerTimer();
    void CalendarPaintBoxMouseWheel(int angle);
    void CalendarPaintBoxPinch(double change);
    // steps zoom steps in (positive) or out, each as Shift+Page Up / Page Down makes it.
    void zoom_steps(int steps);
    // The held press's direction can go no further.
    bool at_last_level() const;
    t_input_map input_map() const;
    void invalidate();

    TMainForm& form_;
    const t_clock& clock_;
    t_zoom_gestures gestures_;
    t_input_action::t_kind held_zoom_ = t_input_action::zoom_in;
    std::unique_ptr<t_key_preview> key_preview_;
};
