// The calendar's accessible interface: see the header.
#include "app/access/t_calendar_accessible.h"

#include "app/access/t_announcer.h"
#include "app/access/t_status_label_accessible.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace
{
// Both values are dynamic properties of the widget, so they outlast any interface made for it.
constexpr const char* calendar_property = "horavex_calendar";
constexpr const char* description_property = "horavex_block_description";
} // namespace

t_calendar_accessible::t_calendar_accessible(QWidget* box)
    : QAccessibleWidget(box, QAccessible::Canvas)
{
}

// A name set on the widget wins over the translated default. Description and value give the same
// text, read from the widget at each call.
QString t_calendar_accessible::text(QAccessible::Text t) const
{
    switch (t)
    {
    case QAccessible::Name:
        if (const QString name = widget()->accessibleName(); !name.isEmpty())
            return name;
        return QCoreApplication::translate("t_calendar_accessible", "Calendar");
    case QAccessible::Description:
    case QAccessible::Value:
        return description_of(widget());
    default:
        return QAccessibleWidget::text(t);
    }
}

// Reports the canvas as focusable whatever the base class derives from the widget.
QAccessible::State t_calendar_accessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = true;
    return s;
}

void t_calendar_accessible::install()
{
    static const bool installed = []
    {
        QAccessible::installFactory(&t_calendar_accessible::factory);
        QAccessible::installFactory(&t_status_label_accessible::factory);
        t_announcer::install();
        return true;
    }();
    (void)installed;
}

// A widget without the mark reads as false and gets null, so other factories can serve it. The
// isWidgetType test comes first because the static_cast relies on it.
QAccessibleInterface* t_calendar_accessible::factory(const QString&, QObject* object)
{
    if (object && object->isWidgetType() && object->property(calendar_property).toBool())
        return new t_calendar_accessible(static_cast<QWidget*>(object));
    return nullptr;
}

void t_calendar_accessible::mark(QWidget* box)
{
    box->setProperty(calendar_property, true);
}

void t_calendar_accessible::set_description(QWidget* box, const QString& description,
                                            t_notify notify)
{
    // Repaints that leave the text unchanged send no event. A box with no description yet counts
    // as empty, so setting an empty one first is also silent.
    if (description_of(box) == description)
        return;
    // Stored before the event, since a listener that reacts to it reads the text back through
    // description_of.
    box->setProperty(description_property, description);
    QAccessibleEvent event(box, QAccessible::DescriptionChanged);
    notify(&event);
}

QString t_calendar_accessible::description_of(const QWidget* box)
{
    return box->property(description_property).toString();
}
