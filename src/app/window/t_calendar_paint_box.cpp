// The calendar's paint box: see the header.
#include "app/window/t_calendar_paint_box.h"

#include "platform/qt_painter_canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace
{
// Inside the panel's border, between its frame line and the calendar: it crosses neither.
constexpr int focus_frame_width = 1;
} // namespace

// Sets up keyboard focus by click or Tab and builds the focus frame as a sibling, owned by the
// parent; without a parent there is no frame, so the other methods test for null.
t_calendar_paint_box::t_calendar_paint_box(QWidget* parent) : QWidget(parent)
{
    setObjectName("CalendarPaintBox");
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    if (parent)
    {
        focus_frame_ = new QWidget(parent);
        focus_frame_->setObjectName("FocusFrame");
        // The frame lies over the panel's border, so presses there must pass through to what is
        // beneath.
        focus_frame_->setAttribute(Qt::WA_TransparentForMouseEvents);
        focus_frame_->setAutoFillBackground(true);
        focus_frame_->hide();
    }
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

// The frame is a widget of its own beside the calendar, shaped to the ring of the parent's
// border around it, so showing or hiding it paints nothing of the calendar.
void t_calendar_paint_box::focusInEvent(QFocusEvent*)
{
    if (!focus_frame_)
        return;
    // Taken anew at each focus, so the frame follows a palette changed since the last one.
    focus_frame_->setPalette(QPalette(palette().color(QPalette::Highlight)));
    fit_focus_frame();
    focus_frame_->show();
}

void t_calendar_paint_box::focusOutEvent(QFocusEvent*)
{
    if (focus_frame_)
        focus_frame_->hide();
}

void t_calendar_paint_box::resizeEvent(QResizeEvent*)
{
    fit_focus_frame();
}

void t_calendar_paint_box::moveEvent(QMoveEvent*)
{
    fit_focus_frame();
}

void t_calendar_paint_box::fit_focus_frame()
{
    if (!focus_frame_)
        return;
    const int f = focus_frame_width;
    // For a box of 200 by 100 at (10, 10) the ring is 202 by 102 at (9, 9). The mask, in the
    // frame's own coordinates, cuts out the 200 by 100 at (1, 1) and leaves a border one pixel
    // wide.
    const QRect ring = geometry().adjusted(-f, -f, f, f);
    focus_frame_->setGeometry(ring);
    focus_frame_->setMask(
        QRegion(0, 0, ring.width(), ring.height()).subtracted(QRegion(f, f, width(), height())));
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
        // Ignored, the event goes on to the parent widget.
        event->ignore();
        return;
    }
    const int angle = event->angleDelta().y();
    // Undoes the system's inverted scrolling, so the handler gets the wheel's physical direction:
    // an inverted 120 arrives as -120.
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
        // An empty text also takes down a tooltip still showing for a block the pointer has left.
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
    // The value is the change since the previous event, not the total, so the handler has to add
    // up the steps.
    case Qt::ZoomNativeGesture:
        if (on_pinch)
            on_pinch(gesture->value());
        return true;
    // The beginning reports an end as well, so a pinch whose end never arrived leaves nothing over
    // for the next one.
    case Qt::BeginNativeGesture:
    case Qt::EndNativeGesture:
        if (on_pinch_ended)
            on_pinch_ended();
        return true;
    default:
        return QWidget::event(event);
    }
}
