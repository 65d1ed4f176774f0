// The iCalendar commands of the File menu: see the header.
#include "app/exchange/ical_commands.h"

#include "app/exchange/export_file.h"
#include "app/exchange/t_import_worker.h"
#include "messages/ical/content_lines.h"
#include "messages/ical_exchange.h"
#include "messages/mess_entry.h"
#include "platform/file_access.h"
#include "platform/t_atomic_file_writer.h"

#include <QCoreApplication>

#include <exception>
#include <sys/stat.h>

namespace
{
// Carries out the iCalendar export and import, with dialogs for the file name and for what went
// wrong. The export streams the store piece by piece into the file writer. The import checks the
// file's size, reads it whole, has a worker turn the text into messages, and then enters these one
// by one into the store while gathering their log lines. Both do nothing without a store or when
// the file dialog is cancelled, and import_messages enters nothing until the worker has given a
// result without an error.
QString ical_text(const char* text)
{
    return QCoreApplication::translate("ical_commands", text);
}

// Label and patterns alternate between the bars, with spaces between the patterns of one label;
// only the labels are translated.
std::string file_filter()
{
    return (ical_text(QT_TRANSLATE_NOOP("ical_commands", "iCalendar files")) +
            QStringLiteral("|*.ics *.ical *.ifb|") +
            ical_text(QT_TRANSLATE_NOOP("ical_commands", "All files")) + QStringLiteral("|*"))
        .toStdString();
}

// Also used for problem texts. The bytes are taken as UTF-8 for display only; files are opened by
// the unconverted name.
QString path_text(const std::string& path)
{
    return QString::fromStdString(path);
}

} // namespace

void export_messages(const t_exchange_host& host, t_dialogs& dialogs, const t_clock& clock)
{
    const t_mess_list* store = host.store();
    if (!store)
        return;
    const auto file = dialogs.save_file_name(file_filter(), "horavex.ics");
    if (!file)
        return;
    // Taken once the dialog has closed, so the export bears the moment of writing and not that of
    // opening the dialog.
    const t_ical_export_options options{local_zone_name(), clock.now()};
    if (const std::string problem = write_export_file(*file, [&](const t_ical_sink& sink)
                                                      { write_icalendar(*store, options, sink); });
        !problem.empty())
        dialogs.message_box(
            ical_text(QT_TRANSLATE_NOOP("ical_commands",
                                        "The messages could not be exported to %1 (%2)."))
                .arg(path_text(*file), path_text(problem))
                .toStdString(),
            t_message_kind::error);
}

std::size_t import_messages(const t_exchange_host& host, t_dialogs& dialogs, const t_clock& clock,
                            const t_locale_info& locale)
{
    t_mess_list* store = host.store();
    if (!store)
        return 0;
    const auto file = dialogs.open_file(file_filter());
    if (!file)
        return 0;
    // A file past the bound is refused before a byte of it is read.
    struct stat st;
    // A file of exactly max_ical_file_bytes still passes. When stat fails or the path is no
    // regular file, the read below gives the reason.
    if (::stat(file->c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        std::uint64_t(st.st_size) > max_ical_file_bytes)
    {
        // Both texts go into one arg call, which fills the places in a single pass: a file named
        // a%2.ics keeps its %2, which a second, chained call would replace.
        dialogs.message_box(
            ical_text(QT_TRANSLATE_NOOP("ical_commands", "%1 is not imported: %2"))
                .arg(path_text(*file),
                     ical_text(QT_TRANSLATE_NOOP("ical_commands", "it is larger than 100 MB.")))
                .toStdString(),
            t_message_kind::error);
        return 0;
    }
    std::string text;
    if (const std::string problem = read_regular_file(*file, text); !problem.empty())
    {
        dialogs.message_box(
            ical_text(QT_TRANSLATE_NOOP("ical_commands", "The file %1 cannot be read (%2)."))
                .arg(path_text(*file), path_text(problem))
                .toStdString(),
            t_message_kind::error);
        return 0;
    }
    // One moment serves the worker, the year it starts from and the log lines, so they agree even
    // when the import runs past midnight.
    const t_date_time now = clock.now();
    const auto imported =
        t_import_worker(host.window)
            .run(std::move(text), *store, {local_zone_name(), now, decode_date_time(now).year});
    if (!imported)
        return 0; // cancelled, or the program is ending: the store stays as it is
    const t_ical_import_result& result = *imported;
    if (!result.error.empty())
    {
        dialogs.message_box(ical_text(QT_TRANSLATE_NOOP("ical_commands", "%1 is not imported: %2"))
                                .arg(path_text(*file), path_text(result.error))
                                .toStdString(),
                            t_message_kind::error);
        return 0;
    }
    // Asked for again, as the pointer from before the worker's run may no longer hold.
    store = host.store();
    if (!store)
        return 0;
    // Must come before the first entry changes the store, and is left out when there is nothing to
    // add.
    if (!result.added.empty() && host.store_changing)
        host.store_changing();
    t_mess_list& list = *store;

    // Each as an entry: into the store, to the data file, into the log (in one write).
    std::string log_lines;
    for (const t_list_itm& item : result.added)
    {
        const t_mess_key key = t_mess_key::of(item);
        enter_mess_text(list, key, item.mess);
        // Passes on the last item, so it relies on enter_mess_text having just put the new entry
        // at the end of the list.
        host.added(list[list.count() - 1]);
        // The separator goes only between lines: three messages give two of them, and none at the
        // end.
        log_lines +=
            (log_lines.empty() ? "" : "\r\n") + format_log_line(now, locale, key, item.mess);
    }
    std::string log_problem;
    if (!result.added.empty())
    {
        // The store has already changed here, so a log that cannot be written must not keep
        // host.changed from running; the reason is held back and shown after the summary.
        try
        {
            append_log_line(host.log_file_name, log_lines);
        }
        catch (const std::exception& e)
        {
            log_problem = e.what();
        }
        host.changed();
    }
    dialogs.message_box(import_summary(*file, result), t_message_kind::information);
    if (!log_problem.empty())
        dialogs.message_box(log_problem, t_message_kind::error);
    // Counts the messages entered, even when the log could not be written.
    return result.added.size();
}
