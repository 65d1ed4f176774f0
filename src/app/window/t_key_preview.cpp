// The window's key preview: see the header.
#include "app/window/t_key_preview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Filters the events of the whole application and narrows them to key presses and shortcut
// overrides aimed at widgets of one window. A press runs the window's handler, then the edit
// line's, and still travels on; an override is swallowed only for an enabled menu shortcut in the
// edit line.
t_key_preview::t_key_preview(QWidget& window, QWidget& edit) : window_(window), edit_(edit)
{
    qApp->installEventFilter(this);
}

bool t_key_preview::is_menu_shortcut(const QKeySequence& sequence) const
{
    for (const auto* item : window_.findChildren<QAction*>())
        if (!item->shortcut().isEmpty() && item->shortcut() == sequence && item->isEnabled())
            return true;
    return false;
}

bool t_key_preview::is_left_alone(const QWidget& widget) const
{
    for (const QWidget* area : left_alone_)
        if (area == &widget || area->isAncestorOf(&widget))
            return true;
    return false;
}

bool t_key_preview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Other top-level windows, such as dialogs, keep their keys to themselves.
    if (!widget || widget->window() != &window_)
        return false;
    auto* key_event = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride)
    {
        // Filtering the override away leaves the key to the menu's shortcut.
        return watched == &edit_ && is_menu_shortcut(QKeySequence(key_event->keyCombination()));
    }
    QWidget* focus = QApplication::focusWidget();
    // Qt offers an ignored key to each parent in turn, and every offer passes this filter; without
    // this test one press could run the handlers several times.
    if (watched != (focus ? focus : &window_))
        return false; // the same key on its way up to a parent
    if (is_left_alone(*widget))
        return false;
    if (on_key_down)
        on_key_down(key_event->key(), key_event->modifiers());
    if (watched == &edit_ && on_edit_key_down)
        on_edit_key_down(key_event->key());
    return false;
}
