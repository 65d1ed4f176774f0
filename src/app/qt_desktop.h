// The desktop's outside programs and the help window: the text viewer started on the log
// file, and the program's help document shown in its own window.
#pragma once

#include "platform/t_desktop.h"

#include <QPointer>
#include <QString>

class QWidget;
class t_help_window;

class qt_desktop : public t_desktop
{
public:
    // help_file: the HTML help document; parent: the window the help window belongs to;
    // viewer: the program started on a file, with the file as its one argument.
    explicit qt_desktop(QString help_file, QWidget* parent = nullptr,
                        QString viewer = QStringLiteral("xdg-open"));
    ~qt_desktop() override;

    bool start_viewer(const std::string& file) override;
    bool show_help(const std::string& anchor) override;

private:
    QString help_file;
    QWidget* parent;
    QString viewer;
    QPointer<t_help_window> help_window; // made on first use, closed and deleted with us
};
