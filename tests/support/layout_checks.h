// Checks on a laid-out window, each returning a line per fault so a failing test names the
// component: components that cross the frame line of the group box holding them or stick out
// of the window, components squeezed below the size their contents need, and a fixture that
// sets the application's font for one test and puts the old one back.
#pragma once

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QStringList>
#include <QWidget>

// Fails the running Qt test with every fault the check found.
#define VERIFY_NO_LAYOUT_FAULTS(faults)                                                            \
    do                                                                                             \
    {                                                                                              \
        const QStringList layout_faults = (faults);                                                \
        QVERIFY2(layout_faults.isEmpty(), qPrintable(layout_faults.join(QStringLiteral("; "))));   \
    } while (false)

namespace layout_checks
{
inline QString describe(const QWidget& widget, const QRect& rect)
{
    QString name = widget.objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget.metaObject()->className());
    return QStringLiteral("%1 at (%2, %3) %4 x %5")
        .arg(name)
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.width())
        .arg(rect.height());
}

inline QRect rect_in(const QWidget& widget, const QWidget& ancestor)
{
    return QRect(widget.mapTo(&ancestor, QPoint(0, 0)), widget.size());
}

// The components the window shows, without the inner parts of composite Qt widgets (the
// edit line of a spin box, the list of a combo box) and without other windows.
inline QList<QWidget*> shown_components(const QWidget& window)
{
    QList<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>())
    {
        if (widget->isWindow() || !widget->isVisibleTo(&window))
            continue;
        bool inner = false;
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget())
            inner = inner || qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
                    qobject_cast<QAbstractScrollArea*>(up);
        if (!inner)
            shown << widget;
    }
    return shown;
}

// Every component inside a group box, or inside any other frame that draws a line, must lie
// within the box's contents rectangle: inside its frame line and, for a group box, below its
// title.
inline QStringList crossing_frame_lines(const QWidget& window)
{
    QStringList faults;
    for (QWidget* box : shown_components(window))
    {
        const auto* frame = qobject_cast<const QFrame*>(box);
        if (!qobject_cast<QGroupBox*>(box) && !(frame && frame->frameShape() != QFrame::NoFrame))
            continue;
        for (QWidget* widget : shown_components(window))
        {
            if (widget == box || !box->isAncestorOf(widget))
                continue;
            const QRect rect = rect_in(*widget, *box);
            if (!box->contentsRect().contains(rect))
                faults << QStringLiteral("%1 crosses %2")
                              .arg(describe(*widget, rect), describe(*box, box->contentsRect()));
        }
    }
    return faults;
}

inline QStringList outside_the_window(const QWidget& window)
{
    QStringList faults;
    for (QWidget* widget : shown_components(window))
        if (const QRect rect = rect_in(*widget, window); !window.rect().contains(rect))
            faults << describe(*widget, rect);
    return faults;
}

// A component smaller than its minimum size hint, or a wrapped text lower than its lines need,
// shows its contents cut.
inline QStringList squeezed_components(const QWidget& window)
{
    QStringList faults;
    for (QWidget* widget : shown_components(window))
    {
        const QSize need = widget->minimumSizeHint();
        const QSizePolicy policy = widget->sizePolicy();
        const bool width_counts = policy.horizontalPolicy() != QSizePolicy::Ignored;
        const bool height_counts = policy.verticalPolicy() != QSizePolicy::Ignored;
        const int wrapped_height =
            widget->hasHeightForWidth() ? widget->heightForWidth(widget->width()) : -1;
        if ((width_counts && widget->width() < need.width()) ||
            (height_counts && widget->height() < need.height()) ||
            widget->height() < wrapped_height)
            faults << QStringLiteral("%1 needs %2 x %3")
                          .arg(describe(*widget, widget->geometry()))
                          .arg(need.width())
                          .arg(std::max(need.height(), wrapped_height));
    }
    return faults;
}

// The application's font for the life of the fixture, the default one scaled by a factor.
class scaled_application_font
{
public:
    explicit scaled_application_font(double factor) : saved(QApplication::font())
    {
        QFont font = saved;
        font.setPointSizeF(saved.pointSizeF() * factor);
        QApplication::setFont(font);
    }
    ~scaled_application_font() { QApplication::setFont(saved); }
    scaled_application_font(const scaled_application_font&) = delete;
    scaled_application_font& operator=(const scaled_application_font&) = delete;

private:
    QFont saved;
};
} // namespace layout_checks
