// Starting the opener without a shell and watching how it ends, the log window when it
// fails, and the help window.
#include "app/desktop/qt_desktop.h"

#include "app/desktop/qt_dialogs.h"
#include "app/desktop/secondary_windows.h"
#include "app/desktop/t_help_window.h"
#include "app/desktop/t_log_window.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace
{
// The help and the log open over the calendar's crosshair, the middle of its paint box (or of
// the window when it has none).
const QWidget* calendar_of(const QWidget* window)
{
    if (!window)
        return nullptr;
    const auto* box = window->findChild<QWidget*>(QStringLiteral("CalendarPaintBox"));
    return box && box->isVisible() ? box : window;
}
} // namespace

qt_desktop::qt_desktop(QString help_file, QWidget* parent, QString opener,
                       std::function<void()> viewer_failed)
    : help_file(std::move(help_file)), parent(parent), opener(std::move(opener)),
      viewer_failed(std::move(viewer_failed)), openers(std::make_unique<QObject>())
{
}

qt_desktop::~qt_desktop()
{
    // An opener still running may be the viewer itself, or waiting for it: it is let go
    // rather than ended, and nobody hears of it any more.
    for (QProcess* process : openers->findChildren<QProcess*>(Qt::FindDirectChildrenOnly))
    {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->disconnect();
        process->setParent(nullptr);
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
    }
    delete log_view.data();
    delete help_window.data();
}

bool qt_desktop::opener_exists() const
{
    if (opener.contains(QLatin1Char('/')))
    {
        const QFileInfo info(opener);
        return info.isFile() && info.isExecutable();
    }
    return !QStandardPaths::findExecutable(opener).isEmpty();
}

bool qt_desktop::start_viewer(const std::string& file)
{
    const QString path = QString::fromStdString(file);
    if (!opener_exists())
        return show_log_window(path);

    auto* process = new QProcess(openers.get());
    // The opener and what it starts may outlive the program: they get no pipes of ours.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, openers.get(),
                     [this, process, path](QProcess::ProcessError error)
                     {
                         if (error != QProcess::FailedToStart)
                             return; // the end, crashed or not, comes as finished
                         process->deleteLater();
                         opener_failed(path);
                     });
    QObject::connect(process, &QProcess::finished, openers.get(),
                     [this, process, path](int exit_code, QProcess::ExitStatus status)
                     {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exit_code != 0)
                             opener_failed(path);
                     });
    // The path is one argument as it is, spaces and all; no shell ever sees it.
    process->start(opener, QStringList{path});
    return true;
}

void qt_desktop::opener_failed(const QString& file)
{
    if (show_log_window(file))
        return;
    if (viewer_failed)
        viewer_failed();
    else
        qt_dialogs(parent).message_box("Unable to run NotePad", t_message_kind::error);
}

t_log_window* qt_desktop::log_window() const
{
    return log_view.data();
}

bool qt_desktop::show_log_window(const QString& file)
{
    if (log_view && log_view->file_name() != file)
        delete log_view.data();
    if (!log_view)
    {
        log_view = new t_log_window(file, parent);
        fit_over(*log_view, log_view->size(), calendar_of(parent));
    }
    if (!log_view->load())
        return false;
    log_view->show();
    log_view->raise();
    log_view->activateWindow();
    return true;
}

bool qt_desktop::show_help(const std::string& anchor)
{
    if (!help_window)
    {
        help_window = new t_help_window(help_file, parent);
        fit_over(*help_window, help_window->size(), calendar_of(parent));
    }
    if (!help_window->load())
        return false;
    help_window->show();
    help_window->raise();
    help_window->activateWindow();
    help_window->show_anchor(QString::fromStdString(anchor));
    return true;
}
