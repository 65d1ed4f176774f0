// Starting the text viewer without a shell, and showing the help window.
#include "app/qt_desktop.h"

#include "app/t_help_window.h"

#include <QProcess>
#include <QStringList>

qt_desktop::qt_desktop(QString help_file, QWidget* parent, QString viewer)
    : help_file(std::move(help_file)), parent(parent), viewer(std::move(viewer))
{
}

qt_desktop::~qt_desktop()
{
    delete help_window.data();
}

bool qt_desktop::start_viewer(const std::string& file)
{
    // The path is one argument as it is, spaces and all; no shell ever sees it.
    return QProcess::startDetached(viewer, QStringList{QString::fromStdString(file)});
}

bool qt_desktop::show_help(const std::string& anchor)
{
    if (!help_window)
        help_window = new t_help_window(help_file, parent);
    if (!help_window->load())
        return false;
    help_window->show();
    help_window->raise();
    help_window->activateWindow();
    help_window->show_anchor(QString::fromStdString(anchor));
    return true;
}
