// The data file kept in step with the store: see the header.
#include "app/diary/t_data_file_keeper.h"

#include "app/language/translated_text.h"
#include "messages/data_file_rewrite.h"

#include <QMetaObject>

#include <condition_variable>
#include <cstdio>

// An expiry question on its way to the window, and its answer on the way back.
struct t_data_file_keeper::t_question
{
    // Guards answer and cancelled, which the loading thread and the window's thread share.
    std::mutex mutex;
    std::condition_variable answered;
    // Empty until the window has answered, which is not the same as a no.
    std::optional<bool> answer;
    bool cancelled = false;
};

namespace
{
// Gives the moment to the minute with padded fields, such as 2024-03-05 09:07; seconds are left
// out.
std::string date_text(t_date_time moment)
{
    const t_date_parts p = decode_date_time(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute);
    return text;
}
} // namespace

t_data_file_keeper::t_data_file_keeper(const std::string& data_file_name,
                                       const std::string& backup_file_name,
                                       std::function<void(const std::string&)> report,
                                       QObject* parent)
    : QObject(parent), file_(data_file_name, backup_file_name), journal_file_(data_file_name),
      report_(std::move(report))
{
}

t_data_file_keeper::~t_data_file_keeper()
{
    // Wakes a loading thread that waits in confirm_expiry before the members go, since the queued
    // question can no longer be answered.
    if (const auto question = question_)
    {
        std::lock_guard lock(question->mutex);
        question->cancelled = true;
        question->answered.notify_all();
    }
}

void t_data_file_keeper::start_load(std::int32_t expiry_days, t_date_time now,
                                    std::function<void()> loaded)
{
    // Made anew for each read, and before the loader starts, because confirm_expiry picks it up on
    // the loading thread.
    question_ = std::make_shared<t_question>();
    loader_.start(
        file_, journal_file_, expiry_days, now, this, std::move(loaded),
        [this](const t_expiry_check& check) { return confirm_expiry(check); },
        [this](const std::string& text) { tell_backup_failure(text); });
}

// Puts the question into the window's event loop and blocks the loading thread until it is
// answered or cancelled. With no handler set for the case at hand it returns true at once, and the
// expiry goes ahead.
bool t_data_file_keeper::confirm_expiry(const t_expiry_check& check)
{
    // This copy, and the one in the queued call, keep the mutex and condition alive for whichever
    // side finishes last.
    const std::shared_ptr<t_question> question = question_;
    const bool asking = check.expiring > 0;
    if (!question || (asking && !ask) || (!asking && !tell))
        return true;
    const std::string text = expiry_question(check);
    QMetaObject::invokeMethod(
        this,
        [this, question, text, asking]
        {
            {
                // Held only for the check, not while ask or tell runs: take_loaded may be called
                // on this same thread while a dialog is open, and would block on the mutex for
                // good.
                std::lock_guard lock(question->mutex);
                if (question->cancelled)
                    return;
            }
            bool yes = true;
            if (asking)
                yes = ask(text);
            else
                tell(text);
            std::lock_guard lock(question->mutex);
            question->answer = yes;
            question->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(question->mutex);
    // Testing both fields here covers an answer or a cancel that came before the wait began, as
    // well as spurious wake-ups.
    question->answered.wait(lock, [&] { return question->answer || question->cancelled; });
    return question->answer.value_or(false); // not answered: every message stays
}

std::optional<t_mess_load_result> t_data_file_keeper::take_loaded()
{
    // Must come before the loader's take: that waits for the read, and the read may be waiting for
    // an answer only this thread can give.
    if (question_)
    {
        std::lock_guard lock(question_->mutex);
        question_->cancelled = true; // a read waiting for its answer goes on without expiry
        question_->answered.notify_all();
    }
    auto loaded = loader_.take();
    if (!loaded)
        return loaded;
    expired_at_load_ = loaded->expired_count > 0;
    emit changed();
    // A data file that could not be read gets no saver, so nothing overwrites it during the run;
    // changes then gather in journal_ alone.
    if (!file_.data_file_unread())
    {
        // The saver counts its changes from its own start. This offset turns its count into the
        // numbers used in journal_.
        saver_start_ = changes_passed_;
        saver_ = std::make_unique<t_mess_saver>(
            t_mess_saver::program_delay, journal_file_,
            [this](std::uint64_t covered, std::uint64_t through,
                   const t_atomic_file_writer::t_commit_hooks& hooks)
            { rewrite(covered, through, hooks); },
            [this](const std::string& error)
            {
                // Queued to the window's thread, where written keeps its flag and reports to the
                // user.
                QMetaObject::invokeMethod(
                    this, [this, error] { written(error); }, Qt::QueuedConnection);
            },
            t_rewrite_limits{}, [this] { return file_.stamp_changed(); });
    }
    return loaded;
}

// Numbers rise by one from 1 in the order of the calls, so journal_ is sorted by number;
// after_write relies on that.
void t_data_file_keeper::journal(t_mess_change change)
{
    changed_since_load_ = true;
    std::lock_guard lock(journal_mutex_);
    journal_.push_back({++changes_passed_, std::move(change)});
}

void t_data_file_keeper::added(const t_list_itm& item)
{
    // Entered in journal_ before the saver hears of it, so a write that covers this change never
    // runs ahead of its number.
    journal(item);
    if (saver_)
        saver_->added(item);
    emit changed();
}

void t_data_file_keeper::removed(const t_mess_key& key)
{
    journal(key);
    // As in added, the saver comes after the journal entry.
    if (saver_)
        saver_->removed(key);
    emit changed();
}

// With saved_through_ at 4 and through at 7 this gives changes 5, 6 and 7, oldest first.
std::vector<t_mess_change> t_data_file_keeper::unsaved_changes(std::uint64_t through)
{
    std::vector<t_mess_change> changes;
    std::lock_guard lock(journal_mutex_);
    for (const auto& entry : journal_)
        if (entry.number > saved_through_ && entry.number <= through)
            changes.push_back(entry.change);
    return changes;
}

void t_data_file_keeper::rewrite(std::uint64_t covered, std::uint64_t saver_through,
                                 const t_atomic_file_writer::t_commit_hooks& hooks)
{
    // With 3 changes passed before the saver began and 2 counted by it, the write holds everything
    // through number 5.
    const std::uint64_t through = saver_start_ + saver_through;
    t_mess_list copy;
    const t_outside_change outside = rewrite_data_file(file_, journal_file_, covered, hooks, copy);
    // Reached only when the write did not throw; after a failure the changes still count as
    // unsaved.
    saved_through_ = through;
    if (outside.found)
    {
        // Stored before after_write is queued, so that call finds it. Until then save_at_close can
        // pick it up as well.
        std::lock_guard lock(journal_mutex_);
        replacement_ = t_replacement{std::make_shared<const t_mess_list>(copy), through,
                                     outside_change_notice(outside, file_.data_file_name())};
    }
    QMetaObject::invokeMethod(
        this, [this, through] { after_write(through); }, Qt::QueuedConnection);
}

// Runs once for each write that succeeded. Most often it only trims journal_; after an outside
// change it also builds the store the window is to take.
void t_data_file_keeper::after_write(std::uint64_t through)
{
    std::optional<t_replacement> replacement;
    std::vector<t_mess_change> later;
    {
        std::lock_guard lock(journal_mutex_);
        // A replacement from a later write is left for that write's own call.
        if (replacement_ && replacement_->through <= through)
        {
            // Taken out under the lock, so that it is handed over only once.
            replacement.swap(replacement_);
            // Gathered before the trimming below. With a replacement through 5 and entries 4 to 7,
            // changes 6 and 7 are made again on the new store, and 4 and 5 are dropped.
            for (const auto& entry : journal_)
                if (entry.number > replacement->through)
                    later.push_back(entry.change);
        }
        while (!journal_.empty() && journal_.front().number <= through)
            journal_.pop_front();
    }
    if (!replacement)
        return;
    // A copy, as the shared store is const; the work on it needs no lock.
    t_mess_list store = *replacement->store;
    for (const auto& change : later)
        apply_change(store, change); // made in the window after that write
    // Called with journal_mutex_ released: a handler that calls added or removed would otherwise
    // lock it a second time.
    if (replace_store)
        replace_store(std::move(store), replacement->notice);
    emit changed();
}

void t_data_file_keeper::tell_backup_failure(const std::string& text)
{
    // Both the start-up read and the close can bring the same failure here; the flag lets the
    // first one through.
    if (backup_failure_told_)
        return;
    backup_failure_told_ = true;
    report_(text);
}

// A failed write is told once; the next change and the close write again.
void t_data_file_keeper::written(const std::string& error)
{
    if (error.empty())
        failure_reported_ = false;
    else if (!failure_reported_)
    {
        failure_reported_ = true;
        report_(filled_text(
            tr("%1\n\nYour messages are kept in memory; Horavex writes them again at the "
               "next change and when it closes."),
            {error}));
    }
}

std::string t_data_file_keeper::save_now()
{
    // Without a saver, before the read is taken or when the file could not be read, this returns
    // empty and writes nothing.
    return saver_ ? saver_->wait_until_written() : std::string();
}

std::string t_data_file_keeper::save_at_close(const t_mess_list& list, t_date_time now,
                                              std::string& notice)
{
    // This may create saver_, so the reset has to follow it. Once the saver is gone, the close
    // alone uses saved_through_.
    take_loaded(); // a close during the start-up read waits for it
    saver_.reset();
    try
    {
        // The backup begun by the start-up read is finished before the close goes on, and its
        // failure told if that has not been done yet.
        if (const std::string backup = file_.backup_problem(); !backup.empty())
            tell_backup_failure(backup);
        if (!file_.data_file_unread())
        {
            // The window's store, or the one a write put in its place that it has not taken
            // yet, with the window's later changes made on it.
            t_mess_list store;
            bool replaced = false;
            {
                // A write may have left a replacement whose after_write has not run yet. Saving
                // list then would lose what the other program put in, so the later entries of
                // journal_ are applied to the replacement instead.
                std::lock_guard lock(journal_mutex_);
                if (replacement_)
                {
                    store = *replacement_->store;
                    for (const auto& entry : journal_)
                        if (entry.number > replacement_->through)
                            apply_change(store, entry.change);
                    replaced = true;
                }
            }
            if (!replaced)
                store = list;
            // A file that holds the store already is left as it is (a read-only one, too); not
            // so when a journal of a run that did not close was replayed over it.
            const bool holds_the_store = !changed_since_load_ && !expired_at_load_ &&
                                         journal_file_.appended_total() == 0 &&
                                         file_.unchanged_since_known();
            // Each condition stands for a way the file can differ from the store: a change made in
            // this run, lines that expired at the read, entries in the journal on the disk, or an
            // edit by another program.
            if (!holds_the_store)
            {
                const auto hooks = journal_file_.rewrite_hooks(journal_file_.appended_total());
                // The unsaved changes go along with the store, so that they can be made again on
                // the file's contents if another program changed it.
                file_.save_keeping_outside_changes(store, unsaved_changes(changes_passed_), &hooks);
            }
            saved_through_ = changes_passed_;
            // Comes after the save on purpose: when that throws, the journal stays on the disk
            // with the changes it holds.
            journal_file_.remove(); // the data file holds every change now
            forget_data_file_base(file_.data_file_name());
        }
        else if (changed_since_load_ && list.count() > 0)
            notice =
                filled_text(tr("The messages entered in this session were written to %1, since the "
                               "message file could not be read at start-up and was left as it is."),
                            {file_.save_recovery(list, now)});
    }
    catch (const std::exception& e)
    {
        // A text that is not empty tells the caller to keep the window open.
        return e.what();
    }
    return {};
}

std::string t_data_file_keeper::outside_change_notice(const t_outside_change& change,
                                                      const std::string& data_file_name)
{
    return filled_text(
        tr("Another program changed the message file %1. Horavex took its new "
           "contents over and added the changes of this session to them "
           "(messages that came in: %2; messages removed there: %3)."),
        {data_file_name, std::to_string(change.came_in), std::to_string(change.went)});
}

std::string t_data_file_keeper::expiry_question(const t_expiry_check& check)
{
    // Nothing expires, so this is the text that confirm_expiry passes to tell; it asks nothing.
    if (check.expiring == 0)
        return filled_text(
            tr("The clock reads %1, more than a day earlier than the last save of "
               "the message file (%2). If the clock was wrong then, messages may "
               "have expired by mistake: they are in %3, from where they can be "
               "brought back by hand."),
            {date_text(check.now), date_text(check.last_saved), check.archive_file_name});
    // The clock warning goes in front only when the clock is behind. Otherwise the text starts
    // straight with the count, such as 12 of the 300 messages.
    std::string text =
        check.clock_behind
            ? filled_text(tr("The clock reads %1, more than a day earlier than the last save of "
                             "the message file (%2). If the clock is wrong, messages would "
                             "expire by mistake.\n\n"),
                          {date_text(check.now), date_text(check.last_saved)})
            : std::string();
    text += filled_text(
        tr("%1 of the %2 messages have expired by this clock and would leave the "
           "message file now. Let them expire? They are moved to %3, from where "
           "they can be brought back by hand.\n\nNo keeps every message until "
           "the next start."),
        {std::to_string(check.expiring), std::to_string(check.messages), check.archive_file_name});
    return text;
}
