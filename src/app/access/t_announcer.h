// Words a screen reader says at once, whatever has the focus: where the crosshair went after a
// move, where a chosen find row took the calendar. With Qt 6.8 or later they go as Qt's own
// announcement event. Before that Qt has none, and the name and description changes it sends
// do not carry the new text (readers such as Orca 43 then say nothing), so the words go as a
// notification: an accessible object of the window with the notification role, named with the
// words, that shows itself, which readers speak as it shows.
#pragma once

#include <QAccessible>
#include <QString>

class QObject;
class QWidget;

class t_announcer
{
public:
    using t_notify = void (*)(QAccessibleEvent* event);

    // Announces for window. Qt's own notify passes the events on only while assistive
    // technology listens, which no test platform offers, so tests hand in their own.
    explicit t_announcer(QWidget& window, t_notify notify = &QAccessible::updateAccessibility);
    ~t_announcer();
    t_announcer(const t_announcer&) = delete;
    t_announcer& operator=(const t_announcer&) = delete;

    void announce(const QString& words);
    // What was announced last (empty before the first).
    QString last() const { return last_; }

    // Adds the factory of the notification's interface to Qt's (once, however often called);
    // before the first announcement.
    static void install();
    // The notification object that carries the words; null with Qt's own announcements.
    QObject* notification() const { return notification_; }

private:
    QWidget& window_;
    t_notify notify_;
    QObject* notification_ = nullptr; // a child of window_
    QString last_;
};
