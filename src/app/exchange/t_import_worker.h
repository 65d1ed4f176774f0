// Runs an iCalendar import off the window's thread, so that the window keeps painting and
// answering (the ending by a signal included) however large or slow the file: the import
// reads its own copy of the store, a progress dialog with a Cancel button shows once it takes
// longer than a moment, and the window's thread waits for it in an event loop of its own.
#pragma once

#include "messages/ical_exchange.h"

#include <optional>
#include <string>

class QWidget;

class t_import_worker
{
public:
    // window: the dialog's parent (may be null).
    explicit t_import_worker(QWidget* window);

    // The result of importing text against store; empty when the user cancelled, or the
    // program began to end while it ran (then nothing more may be done with the store).
    std::optional<t_ical_import_result> run(std::string text, const t_mess_list& store,
                                            t_ical_import_options options);

    // How long the import runs before the dialog shows, in milliseconds.
    static constexpr int dialog_delay_ms = 400;

private:
    QWidget* window_;
};
