// Following a widget's font: see the header.
#include "app/window/t_font_follower.h"

#include <QEvent>
#include <QWidget>

t_font_follower::t_font_follower(QWidget& widget, std::function<void()> changed)
    : QObject(&widget), changed_(std::move(changed))
{
    widget.installEventFilter(this);
}

// A widget gets its FontChange after its children have taken the font over.
bool t_font_follower::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        changed_();
    return false;
}
