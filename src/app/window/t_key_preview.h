// The window's key preview: every key pressed in the window goes to the window's key handler
// first and then, never consumed, on to the focused control; in the edit line the menu
// shortcuts win over the line's own editing keys (Ctrl+X, Ctrl+C, ...). Panels with controls of
// their own (the find panel) can be left alone: their keys never reach the window's handler.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QKeySequence;
class QWidget;

class t_key_preview : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of the whole application on their way to a control of window; edit is
    // the edit line. Qt stops handing it events when it is destroyed.
    t_key_preview(QWidget& window, QWidget& edit);

    // The window's key handler: every key of the window, first.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> on_key_down;
    // The edit line's key handler: the keys pressed while the edit line has the focus, after
    // the window's.
    std::function<void(int key)> on_edit_key_down;

    // The keys pressed in area or any control inside it are its own: the window's key handler
    // does not see them. area must outlive the preview.
    void leave_alone(const QWidget& area) { left_alone_.push_back(&area); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool is_menu_shortcut(const QKeySequence& sequence) const;
    bool is_left_alone(const QWidget& widget) const;

    QWidget& window_;
    QWidget& edit_;
    std::vector<const QWidget*> left_alone_;
};
