// The File menu's iCalendar commands in the real main window on the offscreen platform, with
// scripted dialogs and the clock pinned at Thursday 20 March 2031, 10:40 (TZ=UTC): the export
// written whole or not at all, and each import fixture landing in the store, the data file and
// the log as entries do, with its summary; files that are not iCalendar change nothing.
#include "app/window/TMainForm.h"
#include "app/window/t_calendar_paint_box.h"
#include "messages/ical_exchange.h"
#include "messages/mess_entry.h"
#include "support/fake_dialogs.h"
#include "support/main_form_harness.h"
#include "support/t_temp_folder.h"

#include "app/exchange/ical_commands.h"
#include "app/exchange/t_import_worker.h"
#include "app/find/t_find_panel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The expected DTSTAMP and the times of the expected log lines are made from this same moment, so
// it has to match the clock the form is given.
const t_date_time pinned = encode_date_time({2031, 3, 20, 10, 40});

// The folder comes from a build definition. An empty name gives the fixture folder itself, which
// one test uses as a path that is no file.
std::string fixture(const std::string& name)
{
    return std::string(HORAVEX_FIXTURES_DIR) + "/ical/" + name;
}

using t_keyed = std::vector<std::pair<t_mess_key, std::string>>;

// Reduces messages to key and text, in their order, so that the expected lists can be written
// short.
t_keyed keyed(const std::vector<t_list_itm>& items)
{
    t_keyed out;
    for (const t_list_itm& item : items)
        out.emplace_back(t_mess_key::of(item), item.mess);
    return out;
}

// Four messages the data file holds at start: a year, a month, a day and a quarter hour.
constexpr const char* data_file_text =
    "  2032  -1  -1  -1  -1 Sabbatical year\r\n"
    "  2031   4  -1  -1  -1 Spring cleaning\r\n"
    "  2031   3  25  -1  -1 Dentist\r\n"
    "  2031   3  21  12  30 Lunch; with Sam, at \"Caf\xC3\xA9\"\r\n";
} // namespace

// Lets QVariant carry this type, which the "added" data column and its QFETCH need. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(t_keyed)

class ical_commands_test : public QObject
{
    Q_OBJECT

    t_temp_folder dir;
    // The form gets the clock and addresses of the dialogs and the desktop, so these members have
    // to outlive it; the tests keep the form in a local variable.
    t_fixed_clock clock{pinned};
    fake_dialogs dialogs;
    recording_desktop desktop;

    // Gives a shown main window on a fresh data file with its messages loaded and its backup made.
    // Tests that need other files in the folder add them after this call or before they trigger a
    // command.
    std::unique_ptr<TMainForm> make_form()
    {
        write_bytes(dir.file("horavex.dat"), data_file_text);
        // The program's three folders are the same temporary one, so the data file, journal, log
        // and backup can all be looked for in dir.
        t_main_form_services services{clock, t_program_files{dir.name(), dir.name(), dir.name()},
                                      t_locale_info{}, &dialogs, &desktop};
        auto form = std::make_unique<TMainForm>(services);
        form->show();
        // These waits warn instead of using QVERIFY, whose bare return does not compile in a
        // function that returns a value. A test goes on after a warning and may then fail at its
        // own checks.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("main window not exposed");
        if (!QTest::qWaitFor([&] { return form->messages_loaded(); }))
            qWarning("messages not loaded");
        // The start-up backup may still be on its way after the messages arrive; the tests
        // look at what else appears in the folder, so they begin once it is in place.
        if (!QTest::qWaitFor([&] { return fs::exists(dir.file("horavex.bak")); }))
            qWarning("no backup made");
        return form;
    }

private slots:
    void init()
    {
        // Runs before each test and each row. A log or journal left by the one before would upset
        // the checks that a log is absent or holds just the new lines.
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::remove_all(e.path());
        // Drops answers that were not used and calls already recorded, so the counts of calls
        // start at zero.
        dialogs = fake_dialogs{};
        clock.set(pinned);
    }

    void the_file_menu_holds_export_and_import_before_the_log()
    {
        auto f = make_form();
        auto* menu = f->findChild<QMenu*>("FileMenu");
        QVERIFY(menu);
        QStringList captions;
        for (QAction* item : menu->actions())
            captions << item->text();
        // The whole list is compared, so an added, renamed or moved item fails here as well.
        QCOMPARE(captions, (QStringList{"&Export to iCalendar...", "&Import iCalendar...",
                                        "View &Log...", "E&xit"}));
    }

    void export_writes_every_message_of_the_store_and_nothing_else()
    {
        auto f = make_form();
        const std::string target = dir.file("trip.ics");
        // The fake dialog takes its answer from this list, so the answer has to be there before
        // the command is triggered.
        dialogs.save_answers.push_back(target);
        // Taken once the start-up backup is in place; otherwise the backup could appear between
        // the two listings and look like something the export wrote.
        const auto before = dir.entries();
        f->ExportItm->trigger();

        QCOMPARE(dialogs.save_calls.size(), std::size_t(1));
        QCOMPARE(dialogs.save_calls[0].suggested_name, std::string("horavex.ics"));
        QVERIFY(dialogs.save_calls[0].filter.find("|*.ics") != std::string::npos);
        QVERIFY(dialogs.message_calls.empty());
        auto after = dir.entries();
        // With the target taken out the folder must look as before, so no temporary file stays
        // behind.
        QVERIFY(after.erase("trip.ics") == 1);
        QCOMPARE(after, before);

        const std::string text = read_bytes(target);
        // The file must hold byte for byte what the exporter gives for the same store, zone and
        // time. This alone would not show a fault in the exporter, hence the fixed stamp and the
        // reading back below.
        QCOMPARE(text, export_icalendar(*f->mess_list, {"UTC", pinned}));
        QVERIFY(text.find("DTSTAMP:20310320T104000Z\r\n") != std::string::npos);
        // Read back into an empty store: the same four messages.
        const auto back = import_icalendar(text, t_mess_list{}, {"UTC", pinned, 2031});
        // The messages come back in order of time, not in the data file's order, which starts with
        // the year. A -1 marks a field that is not set: the month message has no day, hour or
        // quarter.
        QCOMPARE(back.error, std::string());
        QCOMPARE(keyed(back.added),
                 (t_keyed{{{2031, 3, 21, 12, 30}, "Lunch; with Sam, at \"Café\""},
                          {{2031, 3, 25, -1, -1}, "Dentist"},
                          {{2031, 4, -1, -1, -1}, "Spring cleaning"},
                          {{2032, -1, -1, -1, -1}, "Sabbatical year"}}));

        // Cancel writes nothing and says nothing.
        fs::remove(target);
        // An answer without a value is how the fake dialog plays Cancel.
        dialogs.save_answers.push_back(std::nullopt);
        f->ExportItm->trigger();
        QCOMPARE(dir.entries(), before);
        QVERIFY(dialogs.message_calls.empty());
    }

    void an_export_that_cannot_be_written_is_told_and_leaves_the_old_file()
    {
        auto f = make_form();
        // The three targets fail in different ways: a path that goes through a regular file, a
        // folder that does not exist, and a target that is itself a folder.
        write_bytes(dir.file("plain"), "a file, not a folder");
        write_bytes(dir.file("old.ics"), "old export");
        fs::create_directory(dir.file("folder.ics"));
        for (const std::string& target :
             {dir.file("plain/trip.ics"), dir.file("missing/trip.ics"), dir.file("folder.ics")})
        {
            // Starts the count of messages afresh, so each target must bring exactly one error.
            dialogs = fake_dialogs{};
            dialogs.save_answers.push_back(target);
            const auto before = dir.entries();
            f->ExportItm->trigger();
            QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
            const std::string& text = dialogs.message_calls[0].text;
            // The expected start ends with an opening bracket, so a reason is to follow; its
            // wording is left open, as it depends on the system.
            QVERIFY2(text.starts_with("The messages could not be exported to " + target + " ("),
                     text.c_str());
            QCOMPARE(dialogs.message_calls[0].kind, t_message_kind::error);
            // A failed export must leave no partial or temporary file in the folder.
            QCOMPARE(dir.entries(), before);
        }
        QCOMPARE(read_bytes(dir.file("old.ics")), std::string("old export"));
    }

    void an_export_is_created_with_the_users_umask_and_a_replaced_one_keeps_its_mode()
    {
        auto f = make_form();
        // The mask belongs to the whole process, so the old one is kept to be put back at the end.
        // It is changed after the form is made, which leaves the start-up files out of it.
        const mode_t old_mask = ::umask(022);
        const std::string fresh = dir.file("fresh.ics");
        dialogs.save_answers.push_back(fresh);
        f->ExportItm->trigger();
        struct stat st;
        QCOMPARE(::stat(fresh.c_str(), &st), 0);
        // A new file starts from 0666, and 0666 without 022 is 0644. The & 0777 removes the file
        // type, which st_mode holds too.
        QCOMPARE(st.st_mode & 0777, mode_t(0644));

        const std::string kept = dir.file("kept.ics");
        write_bytes(kept, "old");
        ::chmod(kept.c_str(), 0640);
        dialogs.save_answers.push_back(kept);
        f->ExportItm->trigger();
        QCOMPARE(::stat(kept.c_str(), &st), 0);
        // 0640 is not what the mask would give a new file, 0644, so the mode must have come from
        // the file that was there.
        QCOMPARE(st.st_mode & 0777, mode_t(0640));
        // Makes sure that the mode was kept on a file that was really replaced.
        QVERIFY(read_bytes(kept).starts_with("BEGIN:VCALENDAR"));

        ::umask(077);
        const std::string private_one = dir.file("private.ics");
        dialogs.save_answers.push_back(private_one);
        f->ExportItm->trigger();
        QCOMPARE(::stat(private_one.c_str(), &st), 0);
        // 0666 without 077 is 0600: a user who keeps files private gets a private export, not a
        // fixed mode.
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        ::umask(old_mask);
        QVERIFY(dialogs.message_calls.empty());
    }

    void a_file_over_100_mb_is_refused_before_it_is_read()
    {
        auto f = make_form();
        const std::size_t before = f->mess_list->count();
        const std::string huge = dir.file("huge.ics");
        {
            // The block closes the stream, so its text is written before the file is resized.
            std::ofstream out(huge, std::ios::binary);
            out << "BEGIN:VCALENDAR\r\n";
        }
        // One byte more than 104 857 600, the smallest size that must be refused.
        fs::resize_file(huge, 100u * 1024 * 1024 + 1); // sparse: nothing to read but zeros
        dialogs.file_answers.push_back(huge);
        f->ImportItm->trigger();
        QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
        // The whole text is compared. Had the file been read, the reason would have been about its
        // content, not its size.
        QCOMPARE(dialogs.message_calls[0].text,
                 huge + " is not imported: it is larger than 100 MB.");
        QCOMPARE(dialogs.message_calls[0].kind, t_message_kind::error);
        QCOMPARE(f->mess_list->count(), before);
    }

    // A file that keeps the import busy for seconds: the window paints meanwhile, the progress
    // dialog shows, and Cancel leaves the store, the data file and the log as they were.
    void a_long_import_leaves_the_window_working_and_can_be_cancelled()
    {
        auto f = make_form();
        const std::size_t before = f->mess_list->count();
        const std::string big = dir.file("big.ics");
        {
            std::ofstream out(big, std::ios::binary);
            out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
            for (int i = 0; i < 150000; ++i)
                out << "BEGIN:VEVENT\r\nUID:big-" << i << "\r\nDTSTART:2032"
                    << (i % 9 < 1 ? "0" : "") << 1 + i % 9 << (i % 28 < 9 ? "0" : "") << 1 + i % 28
                    << "T0" << i % 10 << "0000Z\r\nSUMMARY:Event " << i << "\r\nEND:VEVENT\r\n";
            out << "END:VCALENDAR\r\n";
        }
        paint_counter counter(f->CalendarPaintBox);
        // Also keeps the watcher from acting twice: once it is set, later ticks return at once.
        QProgressDialog* seen = nullptr;
        // Stays -1 if the dialog does not appear, so the later check for more than 0 cannot pass
        // by chance.
        int paints_while_running = -1;
        // trigger() returns when the import is over, so the test has to act from within it. The
        // timer fires in the event loop that runs during the import.
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout,
                         [&]
                         {
                             auto* progress = f->findChild<QProgressDialog*>("ImportProgress");
                             if (!progress || !progress->isVisible() || seen)
                                 return;
                             seen = progress;
                             // repaint() paints before it returns, so the count read next includes
                             // it. That this tick ran at all shows that the window's thread is not
                             // blocked.
                             f->CalendarPaintBox->repaint();
                             paints_while_running = counter.paints;
                             auto* button = progress->findChild<QPushButton*>();
                             // In a lambda a failed check leaves just the lambda: the test is
                             // marked as failed, but trigger() then runs on until the import ends
                             // by itself.
                             QVERIFY(button);
                             QCOMPARE(button->text(), QString("Cancel"));
                             button->click();
                         });
        watcher.start(20);
        dialogs.file_answers.push_back(big);
        f->ImportItm->trigger();
        watcher.stop();

        // If the import finished before the dialog showed, there would be nothing to cancel, and
        // the checks below would be about another case.
        QVERIFY2(seen, "the progress dialog never showed");
        QVERIFY(paints_while_running > 0);
        QCOMPARE(f->mess_list->count(), before);
        QVERIFY(dialogs.message_calls.empty()); // a cancel says nothing
        // No log existed before, so one written for any event of the cancelled import would show
        // here.
        QVERIFY(!fs::exists(dir.file("horavex.log")));
        // Longer than the roughly half second after which changes are saved, so a save wrongly
        // started by the import would have reached the disk.
        QTest::qWait(700);
        QCOMPARE(read_bytes(dir.file("horavex.dat")), std::string(data_file_text));
    }

    // The find panel's rows take the imported messages, as they take an entry.
    void the_find_panel_lists_what_came_in()
    {
        auto f = make_form();
        auto* panel = f->findChild<t_find_panel*>("FindPanel");
        QVERIFY(panel);
        // Of the two messages in this fixture and the four at start, one contains the word
        // searched for. It is typed in lower case, so the search must ignore case.
        dialogs.file_answers.push_back(fixture("multi_day.ics"));
        f->ImportItm->trigger();
        QTest::keyClick(f->MessageEdit, Qt::Key_F, Qt::ControlModifier);
        // Selected first so that the typing replaces whatever the field holds.
        panel->query_edit()->selectAll();
        QTest::keyClicks(panel->query_edit(), "lisbon");
        // The rows may arrive some time after the typing, so the count is waited for.
        QTRY_COMPARE(panel->result_list()->model()->rowCount(), 1);
        // The end of the row is compared, as other text may stand before the message.
        QVERIFY(panel->result_list()->model()->index(0, 0).data().toString().endsWith(
            QString::fromUtf8("Trip to Lisbon")));
    }

    // The host is told before the store changes (the find panel's rebuild stops reading it)
    // and after; a file that adds nothing changes nothing and tells nobody.
    void the_host_hears_of_the_change_before_and_after()
    {
        // No main window here: a bare store and callbacks that note their order, with the store's
        // count at the time of the call.
        t_mess_list store;
        // Has the same key as "Trip to Lisbon", 25 March 2031 without a time, but another text.
        // The trip is still added, so an equal day alone does not make a message already there.
        store.add(t_list_itm("Dentist", 2031, 3, 25, -1, -1));
        std::vector<std::string> heard;
        t_exchange_host host;
        host.store = [&] { return &store; };
        host.store_changing = [&] { heard.push_back("changing " + std::to_string(store.count())); };
        host.added = [&](const t_list_itm& item) { heard.push_back("added " + item.mess); };
        host.log_file_name = dir.file("horavex.log");
        host.changed = [&] { heard.push_back("changed " + std::to_string(store.count())); };
        dialogs.file_answers.push_back(fixture("multi_day.ics"));
        QCOMPARE(import_messages(host, dialogs, clock, t_locale_info{}), std::size_t(2));
        // The first count is 1, so the store was untouched when the change was announced; the last
        // is 3, so both messages were in it when the change was reported done.
        QCOMPARE(heard, (std::vector<std::string>{"changing 1", "added Trip to Lisbon",
                                                  "added Night train", "changed 3"}));
        heard.clear();
        dialogs.file_answers.push_back(fixture("multi_day.ics"));
        // Both events are in the store now, so the import adds none, and even the announcement
        // before a change must stay out.
        QCOMPARE(import_messages(host, dialogs, clock, t_locale_info{}), std::size_t(0));
        QVERIFY(heard.empty());
    }

    void an_import_adds_each_event_as_an_entry_data()
    {
        QTest::addColumn<QString>("file");
        // The messages expected in the store, in the order in which they are appended.
        QTest::addColumn<t_keyed>("added");
        QTest::addColumn<QStringList>("reasons"); // the summary's lines after the first
        QTest::addColumn<QString>("counts");      // its first line after the file name

        // An event for a whole month or year becomes a message with the smaller fields at -1, not
        // one for each day. The event already there counts as skipped.
        QTest::newRow("all-day day, month, year and an event without an end")
            << "all_day.ics"
            << t_keyed{{{2031, 4, -1, -1, -1}, "Spring cleaning month"},
                       {{2032, -1, -1, -1, -1}, "Sabbatical"},
                       {{2031, 3, 28, -1, -1}, "Anna's birthday, party at home"}}
            << QStringList{"Already there: 1"} << "3 messages added, 1 skipped.";
        // 09:00 in New York (summer time from 9 March) is 13:00 UTC.
        QTest::newRow("timed in a named zone")
            << "timed_tzid.ics"
            << t_keyed{{{2031, 3, 21, 13, -1}, "Call with the New York office"},
                       {{2031, 3, 21, 13, 0}, "Standup that starts late"}}
            << QStringList{} << "2 messages added.";
        // Four events, of which three are left out, each for a reason of its own; the reasons add
        // up to the 3 skipped.
        QTest::newRow("UTC, past, far away and without a text")
            << "utc.ics" << t_keyed{{{2031, 3, 21, 8, 15}, "Quick call"}}
            << QStringList{"In the past: 1", "Outside the four years the calendar shows: 1",
                           "Without a start or a text: 1"}
            << "1 message added, 3 skipped.";
        // The two messages are 14 days apart: 31 March, between them, is the exception and is not
        // counted as skipped. The occurrence in the past is.
        QTest::newRow("weekly with an exception")
            << "weekly.ics"
            << t_keyed{{{2031, 3, 24, 10, -1}, "Choir rehearsal"},
                       {{2031, 4, 7, 10, -1}, "Choir rehearsal"}}
            << QStringList{"In the past: 1"} << "2 messages added, 1 skipped.";
        // Cancelled events are left out and counted, as the past ones are.
        QTest::newRow("cancelled events")
            << "cancelled.ics" << t_keyed{{{2031, 3, 25, 9, -1}, "Plumber"}}
            << QStringList{"Cancelled: 2"} << "1 message added, 2 skipped.";
        // Only the event whose start is no date is left out, and the summary says why.
        QTest::newRow("a broken date beside a good event")
            << "broken_date.ics" << t_keyed{{{2031, 3, 25, 9, 0}, "A good event in a broken file"}}
            << QStringList{"With a date, time or repeat rule that cannot be read: 1"}
            << "1 message added, 1 skipped.";
        // 10:00 in the Windows zone of Berlin is 09:00 UTC; one zone nobody knows.
        QTest::newRow("Outlook and Teams")
            << "outlook.ics"
            << t_keyed{{{2031, 4, 2, 8, -1}, "Quarterly review"},
                       {{2031, 4, 3, 14, 0}, "Teams call with Chicago"},
                       {{2031, 4, 4, 9, -1}, "Call in a zone of its own"}}
            << QStringList{"In a time zone the file does not define, read as local time: 1 "
                           "(\"Customized Time Zone\")"}
            << "3 messages added.";
        // An event that lasts longer than its first day or runs past midnight gives one message at
        // its start.
        QTest::newRow("several days and across midnight")
            << "multi_day.ics"
            << t_keyed{{{2031, 3, 25, -1, -1}, "Trip to Lisbon"},
                       {{2031, 3, 25, 22, 0}, "Night train"}}
            << QStringList{} << "2 messages added.";
    }

    void an_import_adds_each_event_as_an_entry()
    {
        QFETCH(QString, file);
        QFETCH(t_keyed, added);
        QFETCH(QStringList, reasons);
        QFETCH(QString, counts);
        auto f = make_form();
        const std::size_t before = f->mess_list->count();
        const std::string path = fixture(file.toStdString());
        // Made after the window is up, so its first paints do not count.
        paint_counter counter(f->CalendarPaintBox);
        dialogs.file_answers.push_back(path);
        // There is no log yet, so there is nothing to view; the import must enable the item by
        // writing one.
        QVERIFY(!f->ViewItm->isEnabled());
        f->ImportItm->trigger();

        // The store: the messages after the ones it had, in the file's order.
        QCOMPARE(f->mess_list->count(), before + added.size());
        // Messages are added at the end of the store, so those from the old count on are the new
        // ones.
        std::vector<t_list_itm> tail;
        for (std::size_t i = before; i < f->mess_list->count(); ++i)
            tail.push_back((*f->mess_list)[i]);
        QCOMPARE(keyed(tail), added);
        // The summary.
        QCOMPARE(dialogs.file_calls.size(), std::size_t(1));
        QVERIFY(dialogs.file_calls[0].find("|*.ics") != std::string::npos);
        QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
        QCOMPARE(dialogs.message_calls[0].kind, t_message_kind::information);
        // The first line holds the path and the counts, then one line follows for each reason.
        // Without reasons the text is a single line with no line end.
        QCOMPARE(QString::fromStdString(dialogs.message_calls[0].text),
                 (QStringList{"From " + QString::fromStdString(path) + ": " + counts} + reasons)
                     .join('\n'));
        // The log: one entry's line for each, and the log can be viewed now.
        std::string log;
        // The log did not exist before, so the whole file must equal these lines, one for each
        // added message and in the same order.
        for (const auto& [key, text] : added)
            log += format_log_line(pinned, t_locale_info{}, key, text) + "\r\n";
        QCOMPARE(read_bytes(dir.file("horavex.log")), log);
        QVERIFY(f->ViewItm->isEnabled());
        // On the disk within about half a second, as for an entry: in the journal beside the
        // data file, which stays as it was until the close.
        std::string changes;
        for (const t_list_itm& item : tail)
        {
            // Six places, four times four and a space make 23 characters, so 32 are enough. "Night
            // train" becomes "  2031   3  25  22   0 Night train", the layout of the data file.
            char fields[32];
            std::snprintf(fields, sizeof fields, "%6d%4d%4d%4d%4d ", item.yr, item.mth, item.day,
                          item.hr, item.qtr_hr);
            changes += fields + item.mess + "\r\n";
        }
        // Gives the journal without its first line, which is no message. Until that line is
        // complete the result is empty, so the wait below simply tries again.
        const auto journal_changes = [&]
        {
            const std::string journal = read_bytes(dir.file("horavex.dat.journal"));
            const std::size_t first_line_end = journal.find('\n');
            return first_line_end == std::string::npos ? std::string()
                                                       : journal.substr(first_line_end + 1);
        };
        QTRY_COMPARE(journal_changes(), changes);
        // Looked at after the journal has the changes, when a save into the data file would have
        // shown.
        QCOMPARE(read_bytes(dir.file("horavex.dat")), data_file_text);
        QTRY_VERIFY(counter.paints > 0);

        // The same file again adds nothing: every event is already there.
        dialogs = fake_dialogs{};
        dialogs.file_answers.push_back(path);
        f->ImportItm->trigger();
        QCOMPARE(f->mess_list->count(), before + added.size());
        // The second time, the added events count as already there. For all_day.ics there is one
        // more, which was there the first time too: 3 + 1 = 4.
        QVERIFY2(dialogs.message_calls.at(0).text.find(
                     "Already there: " +
                     std::to_string(added.size() + (file == "all_day.ics" ? 1 : 0))) !=
                     std::string::npos,
                 dialogs.message_calls.at(0).text.c_str());
        // Events that are already there must not be logged again.
        QCOMPARE(read_bytes(dir.file("horavex.log")), log);
    }

    void a_file_that_is_not_icalendar_changes_nothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("starts"); // the error's text starts so, after the path
        QTest::newRow("plain text") << "not_a_calendar.ics"
                                    << " is not imported: ";
        QTest::newRow("cut off") << "truncated.ics"
                                 << " is not imported: ";
        // The empty name selects the folder case in the test, where both the path and the expected
        // text are built differently.
        QTest::newRow("a folder") << ""
                                  << "";
    }

    void a_file_that_is_not_icalendar_changes_nothing()
    {
        QFETCH(QString, file);
        QFETCH(QString, starts);
        auto f = make_form();
        const std::size_t before = f->mess_list->count();
        const std::string path = file.isEmpty() ? fixture("") : fixture(file.toStdString());
        dialogs.file_answers.push_back(path);
        f->ImportItm->trigger();
        QCOMPARE(dialogs.message_calls.size(), std::size_t(1));
        const QString text = QString::fromStdString(dialogs.message_calls[0].text);
        // A folder fails while reading, so its error is the one about a file that cannot be read;
        // the other rows are read and then rejected for their content.
        const QString want = file.isEmpty()
                                 ? "The file " + QString::fromStdString(path) + " cannot be read ("
                                 : QString::fromStdString(path) + starts;
        // The text must be longer than its expected start, so some reason has to follow, whatever
        // its wording.
        QVERIFY2(text.startsWith(want) && text.size() > want.size(), qPrintable(text));
        QCOMPARE(dialogs.message_calls[0].kind, t_message_kind::error);
        QCOMPARE(f->mess_list->count(), before);
        // A refused file must leave no trace: no log is started and, after the wait, the data file
        // is unchanged.
        QVERIFY(!fs::exists(dir.file("horavex.log")));
        QTest::qWait(700); // longer than the saving thread's delay
        QCOMPARE(read_bytes(dir.file("horavex.dat")), std::string(data_file_text));
    }
};

QTEST_MAIN(ical_commands_test)
#include "ical_commands_test.moc"
