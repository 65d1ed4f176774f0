// Bringing the main window back to the user.
#include "app/desktop/bring_to_front.h"

#include <QApplication>
#include <QWidget>

// Clears only the minimised bit, so a maximised window stays maximised, and raises the active
// modal window last, so it ends in front.
void bring_to_front(QWidget& window)
{
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget())
    {
        modal->raise();
        modal->activateWindow();
    }
}
