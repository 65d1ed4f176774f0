// The desktop's outside programs and the program's own windows for the documents it opens:
// the log file goes to the desktop's opener, or to the program's log window when the desktop
// has no opener or the opener fails; the help document is shown in the help window.
#pragma once

#include "platform/t_desktop.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;
class t_help_window;
class t_log_window;

class qt_desktop : public t_desktop
{
public:
    // help_file: the HTML help document; parent: the window the program's own windows belong
    // to; opener: the program started on a file, with the file as its one argument;
    // viewer_failed: called when the opener fails after start_viewer has returned and the log
    // window cannot show the file either (empty: a message box over parent says so).
    explicit qt_desktop(QString help_file, QWidget* parent = nullptr,
                        QString opener = QStringLiteral("xdg-open"),
                        std::function<void()> viewer_failed = {});
    ~qt_desktop() override;

    // Starts the opener and returns without waiting for it. A missing opener gives the log
    // window at once; an opener that cannot be started or ends with an error status gives it
    // when that is known. False only when there is no opener and the log window cannot read
    // the file.
    bool start_viewer(const std::string& file) override;
    bool show_help(const std::string& anchor) override;

    // The log window, once one has been needed; null before.
    t_log_window* log_window() const;

private:
    bool opener_exists() const;
    // The log window on file, made on first use; false when it cannot read the file.
    bool show_log_window(const QString& file);
    void opener_failed(const QString& file);

    QString help_file;
    QWidget* parent;
    QString opener;
    std::function<void()> viewer_failed;
    QPointer<t_help_window> help_window; // made on first use, closed and deleted with us
    QPointer<t_log_window> log_view;     // the same
    std::unique_ptr<QObject> openers;    // owns the opener processes still running
};
