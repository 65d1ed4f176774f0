// The calendar's paint box: a plain widget that hands its paint, press and release events, its
// wheel turns and touchpad pinches to the main window's handlers. It takes the focus when
// clicked or tabbed to, so that the keys and a screen reader can work with the calendar
// itself while the edit line is hidden, and shows that it has it. A tooltip shows what
// on_tool_tip says of the point. A paint gets a canvas on the widget that starts with the paint
// box's font and its colour as the brush. It paints no background of its own, so the calendar
// panel's face shows wherever the paint leaves the surface untouched.
#pragma once

#include "platform/t_colour.h"

#include <QWidget>

#include <functional>

class t_canvas;

class t_calendar_paint_box : public QWidget
{
    Q_OBJECT
public:
    explicit t_calendar_paint_box(QWidget* parent);

    std::function<void(t_canvas&)> on_paint;
    std::function<void(Qt::MouseButton, int, int)> on_mouse_down;
    std::function<void()> on_mouse_up;
    // The wheel's vertical turn in eighths of a degree, positive with its top moved away from
    // the user (whatever way the desktop scrolls the content).
    std::function<void(int angle)> on_wheel;
    // A pinch's change of scale since its last report (positive: spreading); ended at its
    // beginning and its end.
    std::function<void(double change)> on_pinch;
    std::function<void()> on_pinch_ended;
    // The tooltip's text at a point of the paint box; empty for none.
    std::function<QString(int x, int y)> on_tool_tip;

    // The paint box's own colour: the brush colour each paint starts with.
    t_colour colour = 16776960;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // While the calendar has the keyboard focus a ring in the palette's highlight colour
    // lines it, in the parent's margin just outside it (1 pixel wide); gaining or losing the
    // focus paints nothing of the calendar itself.
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    bool event(QEvent* event) override;

private:
    void fit_focus_frame();

    QWidget* focus_frame_ = nullptr; // the parent's, shown while the calendar has the focus
};
