// What a screen reader is told about the calendar paint box: a focusable canvas named
// "Calendar" whose description (and value) is the spoken description of the block under the
// crosshair, with a change event whenever that description changes. The description lives on
// the widget itself, so Qt may make and drop interfaces for it as it pleases.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QObject;
class QWidget;

class t_calendar_accessible : public QAccessibleWidget
{
public:
    explicit t_calendar_accessible(QWidget* box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Adds the factory below to Qt's, with those of the status boxes and the announcements
    // (once, however often called).
    static void install();
    // Gives a t_calendar_accessible for a widget that mark made the calendar, else nothing.
    static QAccessibleInterface* factory(const QString& class_name, QObject* object);
    // Makes box the calendar for the factory; call before anything asks for its interface
    // (before the window is first shown).
    static void mark(QWidget* box);
    // The block under the crosshair is now described thus: when that differs from before,
    // the description is stored and a DescriptionChanged event for box handed to notify. Qt's
    // own notify passes it on only while assistive technology listens (QAccessible::isActive),
    // which no test platform offers, so tests hand in their own.
    using t_notify = void (*)(QAccessibleEvent* event);
    static void set_description(QWidget* box, const QString& description,
                                t_notify notify = &QAccessible::updateAccessibility);
    static QString description_of(const QWidget* box);
};
