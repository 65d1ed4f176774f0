// The import off the window's thread: see the header.
#include "app/exchange/t_import_worker.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <memory>
#include <new>
#include <thread>

namespace
{
// The class is no QObject and has no tr() of its own, so the context is named here. Each literal
// passed in is marked with QT_TRANSLATE_NOOP under the same context, or the translation tools
// would not collect it.
QString worker_text(const char* text)
{
    return QCoreApplication::translate("t_import_worker", text);
}
} // namespace

t_import_worker::t_import_worker(QWidget* window) : window_(window) {}

std::optional<t_ical_import_result> t_import_worker::run(std::string text, const t_mess_list& store,
                                                         t_ical_import_options options)
{
    // control, done, result and out_of_memory live in this call's frame and the thread holds
    // references to them, so the join must come before any return.
    t_ical_import_control control;
    // Set before the thread copies options, so that its copy points to the same control.
    options.control = &control;
    std::atomic<bool> done{false};
    bool out_of_memory = false; // written by the thread before done, read after the join
    t_ical_import_result result;
    // The thread works on copies: nothing it reads changes or goes while it runs.
    std::thread thread(
        [&control, &done, &result, &out_of_memory, text = std::move(text), store_copy = store,
         options]
        {
            try
            {
                result = import_icalendar(text, store_copy, options);
            }
            catch (const std::bad_alloc&) // too large for the memory: said, not fatal
            {
                result = t_ical_import_result{};
                out_of_memory = true;
            }
            // Set last, after either outcome: once the poll sees it, the thread has nothing more
            // to write.
            done = true;
        });

    // The range of 0 to 1000 takes control.permille unscaled: 250 shows as a quarter done.
    QProgressDialog dialog(
        worker_text(QT_TRANSLATE_NOOP("t_import_worker", "Importing the iCalendar file...")),
        worker_text(QT_TRANSLATE_NOOP("t_import_worker", "Cancel")), 0, 1000, window_);
    dialog.setObjectName("ImportProgress");
    dialog.setWindowTitle(worker_text(QT_TRANSLATE_NOOP("t_import_worker", "Import iCalendar")));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(dialog_delay_ms);
    // Otherwise reaching 1000 would reset and hide the dialog while the thread may still be at
    // work.
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    dialog.setValue(0);

    QEventLoop loop;
    bool finished = false;
    QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] { control.cancel = true; });
    QObject::connect(&dialog, &QDialog::rejected, &loop, [&] { control.cancel = true; });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop,
                     [&]
                     {
                         if (done)
                         {
                             finished = true;
                             loop.quit();
                             return;
                         }
                         // Cancelling only asks the import to stop; the loop goes on until the
                         // thread sets done.
                         if (dialog.wasCanceled())
                             control.cancel = true;
                         else
                             dialog.setValue(control.permille.load());
                     });
    poll.start(30);
    if (!done)
        loop.exec();
    else
        finished = true;
    poll.stop();
    // Ended from outside (the program is ending): stop the import and wait the moment it takes.
    if (!finished)
        control.cancel = true;
    thread.join();
    // A cancel that comes after the import has finished still discards its result.
    if (!finished || control.cancel || result.cancelled)
        return std::nullopt;
    // Running out of memory comes back as a result with an error, so the caller can tell it from a
    // cancel, which gives an empty optional.
    if (out_of_memory)
        result.error = worker_text(QT_TRANSLATE_NOOP("t_import_worker",
                                                     "there is not enough memory to read it."))
                           .toStdString();
    return result;
}
