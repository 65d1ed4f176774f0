// Follows a widget's font: calls back when it has changed, which is how a change of the
// desktop's font while the program runs reaches a window whose controls are measured from it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

class t_font_follower : public QObject
{
public:
    // Lives as long as widget; changed runs once the widget and its children have the new font.
    t_font_follower(QWidget& widget, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> changed_;
};
