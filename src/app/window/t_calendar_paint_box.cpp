// The calendar's paint box: see the header.
#include "app/window/t_calendar_paint_box.h"

#include "platform/qt_painter_canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

t_calendar_paint_box::t_calendar_paint_box(QWidget* parent) : QWidget(parent)
{
    setObjectName("CalendarPaintBox");
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void t_calendar_paint_box::paintEvent(QPaintEvent*)
{
    if (!on_paint)
        return;
    QPainter painter(this);
    qt_painter_canvas canvas(painter);
    canvas.set_font_name(font().family().toStdString());
    canvas.set_font_size(font().pointSize());
    canvas.set_brush_colour(colour);
    on_paint(canvas);
}

void t_calendar_paint_box::mousePressEvent(QMouseEvent* event)
{
    if (on_mouse_down)
        on_mouse_down(event->button(), int(event->position().x()), int(event->position().y()));
}

// The second press of a double click is a press like any other.
void t_calendar_paint_box::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void t_calendar_paint_box::mouseReleaseEvent(QMouseEvent*)
{
    if (on_mouse_up)
        on_mouse_up();
}

void t_calendar_paint_box::wheelEvent(QWheelEvent* event)
{
    if (!on_wheel)
    {
        event->ignore();
        return;
    }
    const int angle = event->angleDelta().y();
    on_wheel(event->inverted() ? -angle : angle);
    event->accept();
}

bool t_calendar_paint_box::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text =
            on_tool_tip ? on_tool_tip(help->pos().x(), help->pos().y()) : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    const auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType())
    {
    case Qt::ZoomNativeGesture:
        if (on_pinch)
            on_pinch(gesture->value());
        return true;
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
        if (on_pinch_ended)
            on_pinch_ended();
        return true;
    default:
        return QWidget::event(event);
    }
}
