// The help and log windows' keys and first placement: see the header.
#include "app/desktop/secondary_windows.h"

#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace
{
// Room left around the window for the window manager's title bar and borders.
constexpr int frame_margin = 48;
} // namespace

// Neither Escape nor Ctrl+W is sure to be among the desktop's own Close bindings, so each is added
// only when missing.
void close_on_escape_and_ctrl_w(QWidget& window)
{
    // Each key once: two shortcuts on one key would leave it to neither.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!keys.contains(key))
            keys << key;
    for (const QKeySequence& key : keys)
    {
        auto* shortcut = new QShortcut(key, &window);
        // The key works whichever child widget has the focus, as long as this window is the active
        // one.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
    }
}

// With wanted 680x600, centre (100, 100), a 1920x1080 area at (0, 0) and margin 48, the centred
// corner (-240, -200) is moved to (48, 48) and the size stays.
QRect fitted_window_rect(QSize wanted, QPoint centre, const QRect& available, int margin)
{
    // At least one pixel each way, even where the margins use up the whole area.
    const QSize room(std::max(1, available.width() - 2 * margin),
                     std::max(1, available.height() - 2 * margin));
    const QSize size = wanted.boundedTo(room);
    QRect r(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
            size.height());
    const QRect inner = available.adjusted(margin, margin, -margin, -margin);
    // Right and bottom go first, so that in an area too small for both edges the top left corner
    // wins.
    if (r.right() > inner.right())
        r.moveRight(inner.right());
    if (r.bottom() > inner.bottom())
        r.moveBottom(inner.bottom());
    if (r.left() < inner.left())
        r.moveLeft(inner.left());
    if (r.top() < inner.top())
        r.moveTop(inner.top());
    return r;
}

void fit_over(QWidget& window, QSize wanted, const QWidget* anchor)
{
    const QWidget& on = anchor ? *anchor : window;
    const QScreen* screen = on.screen();
    // Without a screen the window keeps the size and place it has.
    if (!screen)
        return;
    const QPoint centre = anchor ? anchor->mapToGlobal(anchor->rect().center())
                                 : screen->availableGeometry().center();
    const QRect r = fitted_window_rect(wanted, centre, screen->availableGeometry(), frame_margin);
    window.resize(r.size());
    window.move(r.topLeft());
}
