// Everything the main window does with the data file: the start-up read on a thread of its
// own (with the journal of a run that did not close replayed), the saving threads that put every
// change into the journal beside the data file about half a second after it is made and write
// the data file whole when the journal has grown, and the last write at close, after which the
// journal goes. The window keeps the store; this keeps the files in step with it.
//
// The data file is the user's, too: another program may edit or replace it while this one
// runs. Every change passed in is kept in order until a write of the whole file holds it; such a
// write that finds the file changed since it was last read or written here takes the new
// contents as the store,
// makes those changes on it and writes that, and the window is handed the result (with the
// changes it made since) together with a text that says what came in.
#pragma once

#include "app/diary/t_message_loader.h"
#include "messages/t_mess_change.h"
#include "messages/t_mess_file.h"
#include "messages/t_mess_journal.h"
#include "messages/t_mess_saver.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class t_data_file_keeper : public QObject
{
    Q_OBJECT
public:
    // report is called on the window's thread, from the event loop, with a text for the user.
    t_data_file_keeper(const std::string& data_file_name, const std::string& backup_file_name,
                       std::function<void(const std::string&)> report, QObject* parent = nullptr);
    ~t_data_file_keeper() override;

    // Set by the window before the read starts, both called on its thread from the event loop.
    // ask: a yes-or-no question for the user, true for yes (unset: yes).
    std::function<bool(const std::string& question)> ask;
    // tell: a text for the user, shown before the read goes on (unset: not shown).
    std::function<void(const std::string& text)> tell;
    // replace_store: the store to take in place of the window's own (the data file was changed
    // by another program), and a text for the user about what came in.
    std::function<void(t_mess_list store, const std::string& notice)> replace_store;

    // Starts the read; loaded runs on the window's thread once it has finished. When the
    // read's expiry looks like a mistake, ask is asked first (and tell told when the clock
    // has gone back but nothing expires).
    void start_load(std::int32_t expiry_days, t_date_time now, std::function<void()> loaded);
    // The read's result, once (waiting for the read if it still runs; a question still
    // unanswered then counts as no, keeping every message); starts the saving thread when the
    // file was read.
    std::optional<t_mess_load_result> take_loaded();

    // The store took this record / removed the records of this key.
    void added(const t_list_itm& item);
    void removed(const t_mess_key& key);

    // The close's write of the whole store. Empty when the window may close, else the reason
    // it must stay open (the store is still whole in memory). A data file that could not be
    // read is left as it is; messages entered in this run then go to a file of their own
    // beside it, and notice tells where. A data file changed by another program is kept, with
    // this run's changes made on it, as every write does.
    std::string save_at_close(const t_mess_list& list, t_date_time now, std::string& notice);

    // Writes every change made so far and waits for it; empty, or why it failed.
    std::string save_now();

    // The text for the user about what a write found changed by another program.
    static std::string outside_change_notice(const t_outside_change& change,
                                             const std::string& data_file_name);
    // The question asked before an expiry that looks like a mistake, or the text told when the
    // clock has gone back since the last save and nothing expires.
    static std::string expiry_question(const t_expiry_check& check);

signals:
    // The store it keeps in step has changed: the read's messages were taken, or records were
    // added or removed (for those who follow the messages, such as the reminders).
    void changed();

private:
    struct t_journal_entry
    {
        std::uint64_t number;
        t_mess_change change;
    };
    // A store written by the saving thread after an outside change, for the window to take.
    struct t_replacement
    {
        std::shared_ptr<const t_mess_list> store;
        std::uint64_t through = 0;
        std::string notice;
    };
    struct t_question;

    void written(const std::string& error);
    // The start-up read's backup could not be written: told once, on the window's thread.
    void tell_backup_failure(const std::string& text);
    void journal(t_mess_change change);
    // On the rewrite thread: one write of the whole data file, holding the journal up to its
    // position covered and so the changes through the saver's count saver_through.
    void rewrite(std::uint64_t covered, std::uint64_t saver_through,
                 const t_atomic_file_writer::t_commit_hooks& hooks);
    // The changes passed in after saved_through_ and up to through, in order.
    std::vector<t_mess_change> unsaved_changes(std::uint64_t through);
    // On the window's thread: forgets the changes through this one, which the file now holds,
    // and hands the window a replacement that waits.
    void after_write(std::uint64_t through);
    // On the loading thread: asks the window's user and waits for the answer.
    bool confirm_expiry(const t_expiry_check& check);

    t_mess_file file_;
    t_mess_journal journal_file_; // the changes on the disk since the data file was written
    t_message_loader loader_;
    std::unique_ptr<t_mess_saver> saver_;
    std::function<void(const std::string&)> report_;
    bool failure_reported_ = false;
    bool backup_failure_told_ = false;
    bool changed_since_load_ = false;
    bool expired_at_load_ = false; // the data file still holds lines that expired

    std::mutex journal_mutex_;
    std::deque<t_journal_entry> journal_; // changes the file may not hold yet
    std::optional<t_replacement> replacement_;
    std::uint64_t changes_passed_ = 0; // window's thread
    std::uint64_t saver_start_ = 0;    // changes passed before the saver began
    std::uint64_t saved_through_ = 0;  // the saving thread's, or the close's once it is gone
    std::shared_ptr<t_question> question_;
};
