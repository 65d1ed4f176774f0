// The window's sync: see the header.
#include "app/sync/t_sync_controller.h"

#include "app/sync/sync_once.h"
#include "app/sync/t_store_sync_local.h"
#include "app/sync/t_sync_secrets.h"
#include "messages/ical_exchange.h"
#include "messages/mess_entry.h"
#include "messages/sync_state_file.h"
#include "messages/sync_store.h"
#include "messages/t_mess_list.h"
#include "settings/t_settings.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>

#include <chrono>
#include <exception>
#include <future>
#include <stdexcept>

namespace
{
// Runs the window's sync: start() gathers what a run needs on the window's thread and posts the
// work to worker_ on thread_, and the outcome comes back to ended() on the window's thread. In
// between, the sync reaches the store only through on_window, which posts a step to the window's
// thread and waits for it, so the store and the controller's fields need no lock; stop_, which
// both threads use, is atomic. One run goes at a time: a start during a run is noted in again_ and
// made when that run ends. No run starts before store_ready().
QString text(const char* source)
{
    return QCoreApplication::translate("t_sync_controller", source);
}

// Runs work on the window's thread (through context) and waits for its result on the
// sync's; a stop ends the wait with an exception, the work then being dropped or done late.
template <typename T>
T on_window(QObject* context, const std::atomic<bool>& stop, std::function<T()> work)
{
    // Shared with the posted call, because after a stop this function is gone while the work may
    // still run and set its value. For the same reason work must own what it uses.
    auto promise = std::make_shared<std::promise<T>>();
    std::future<T> future = promise->get_future();
    QMetaObject::invokeMethod(
        context, [promise, work] { promise->set_value(work()); }, Qt::QueuedConnection);
    // A stop is noticed within about 50 ms. The window's thread must go on handling events
    // meanwhile; called on that thread itself, this would wait until a stop, since the work could
    // not run.
    while (future.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
        if (stop.load())
            throw std::runtime_error(
                text(QT_TRANSLATE_NOOP("t_sync_controller", "The sync was stopped."))
                    .toStdString());
    return future.get();
}

// The store's side of the window's sync, called on the sync's thread.
class t_window_sync_local : public t_sync_local
{
public:
    t_window_sync_local(QObject* context, t_sync_host& host, const std::atomic<bool>& stop)
        : context_(context), host_(host), stop_(stop)
    {
    }

    // The texts are gathered on the window's thread, so the store is not read on the sync's. A
    // missing store gives nullopt, which keeps it apart from a store that has no messages.
    t_local_texts texts() override
    {
        t_sync_host* host = &host_;
        auto texts =
            on_window<std::optional<t_local_texts>>(context_, stop_,
                                                    [host]() -> std::optional<t_local_texts>
                                                    {
                                                        const t_mess_list* store = host->store();
                                                        if (!store)
                                                            return std::nullopt;
                                                        return shown_texts(*store);
                                                    });
        if (!texts) // never compared with an empty store: that would remove everything there
            throw std::runtime_error(
                text(QT_TRANSLATE_NOOP("t_sync_controller", "The messages are not read yet."))
                    .toStdString());
        return std::move(*texts);
    }

    std::vector<bool> apply(const std::vector<t_local_op>& changes,
                            const std::vector<t_sync_conflict>& conflicts) override
    {
        t_sync_host* host = &host_;
        try
        {
            // changes and conflicts are captured by value, since the work may still be queued when
            // a stop has ended this call and the references no longer hold.
            return on_window<std::vector<bool>>(
                context_, stop_,
                [host, changes, conflicts]
                {
                    // One flag for each change, all false at first; without a store they go back
                    // like that and nothing is logged.
                    std::vector<bool> done(changes.size(), false);
                    t_mess_list* store = host->store();
                    if (!store)
                        return done;
                    // Called once before the first change, as changed() is once after the last
                    // change and the log, not for each change.
                    host->store_changing();
                    for (std::size_t i = 0; i < changes.size(); ++i)
                    {
                        const t_local_op& c = changes[i];
                        done[i] = apply_sync_change(*store, c);
                        if (!done[i])
                            continue;
                        host->removed(c.key);
                        // An empty text is a removal, so there is nothing to add. Otherwise the
                        // store's last item is reported as the new one, which relies on
                        // apply_sync_change leaving it at the end.
                        if (!c.text.empty())
                            host->added((*store)[store->count() - 1]);
                    }
                    // Made after the loop, because done decides which changes are logged.
                    const std::string lines =
                        sync_log_lines(changes, done, conflicts, host->clock.now(), host->locale);
                    if (!lines.empty())
                    {
                        try
                        {
                            append_log_line(host->log_file_name, lines);
                        }
                        catch (const std::exception& e)
                        {
                            // The changes stay made when the log fails: the status tells the
                            // problem and done goes back as it is.
                            host->status(e.what());
                        }
                    }
                    host->changed();
                    return done;
                });
        }
        catch (const std::exception&)
        {
            return std::vector<bool>(changes.size(), false); // stopped: none was made
        }
    }

private:
    QObject* context_;
    t_sync_host& host_;
    const std::atomic<bool>& stop_;
};

} // namespace

t_sync_controller::t_sync_controller(t_sync_host host, QObject* parent)
    : QObject(parent), host_(std::move(host))
{
    // The changes the sync makes itself are no reason for another sync.
    host_.added = [this, added = host_.added](const t_list_itm& item)
    {
        // store_changed() returns at once while this is set, so a call to it from within the
        // callback is not counted as a change to sync. The host's own callback was captured before
        // this wrapper took its place.
        applying_ = true;
        added(item);
        applying_ = false;
    };
    host_.removed = [this, removed = host_.removed](const t_mess_key& key)
    {
        applying_ = true;
        removed(key);
        applying_ = false;
    };
    // Has no parent, because Qt does not move an object with a parent to another thread; the
    // deleteLater at the thread's end frees it instead.
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("sync"));
    thread_.start();
    // Single shot and started anew by each change, so a row of edits makes one sync,
    // change_delay_ms after the last of them.
    change_timer_.setSingleShot(true);
    change_timer_.setInterval(change_delay_ms);
    connect(&change_timer_, &QTimer::timeout, this, &t_sync_controller::start);
    period_timer_.setInterval(period_ms);
    connect(&period_timer_, &QTimer::timeout, this, &t_sync_controller::start);
}

t_sync_controller::~t_sync_controller()
{
    // Must come before the wait: this thread is about to block, so a sync waiting in on_window for
    // it would otherwise never end.
    stop_ = true;
    thread_.quit();
    thread_.wait();
}

// Decides whether opening the store, a change or the close starts a sync. sync_now() needs only
// the address, so a sync asked for by hand also runs while sync_enabled is off.
bool t_sync_controller::configured() const
{
    return host_.settings.sync_enabled && !host_.settings.sync_url.empty();
}

t_sync_account t_sync_controller::account() const
{
    return {QUrl(QString::fromStdString(host_.settings.sync_url)),
            QString::fromStdString(host_.settings.sync_user), password_,
            host_.settings.sync_allow_unencrypted};
}

void t_sync_controller::store_ready()
{
    ready_ = true;
    waiting_changes_ = 0;
    period_timer_.start();
    if (!host_.settings.sync_url.empty())
    {
        // The blocks changed only where their events were made, as the last sync left them,
        // until a sync tells again (it runs after this on the same thread, and wins).
        const std::string state_file = sync_state_file_for(host_.data_file_name);
        const std::string collection = account().url.toString(QUrl::RemoveUserInfo).toStdString();
        QMetaObject::invokeMethod(
            worker_,
            [this, state_file, collection]
            {
                // The file is read on the worker, but the two sets belong to the window's thread,
                // so a second posted call fills them there.
                t_sync_outcome known;
                read_only_blocks(load_sync_state(state_file, collection).state, known);
                QMetaObject::invokeMethod(
                    this,
                    [this, known]
                    {
                        read_only_ = {known.read_only.begin(), known.read_only.end()};
                        shared_ = {known.shared.begin(), known.shared.end()};
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }
    if (configured())
        start();
}

void t_sync_controller::store_changed()
{
    if (applying_)
        return;
    // Counted even when no sync is set up or the store is not ready; the number is shown when the
    // server cannot be reached.
    ++waiting_changes_;
    if (ready_ && configured())
        change_timer_.start();
}

// done gets an empty text after a good sync, else the reason. Where no sync can start, ended() is
// called directly and done has its answer before this returns. During a run, done is answered when
// that run ends.
void t_sync_controller::sync_now(std::function<void(const QString&)> done)
{
    if (done)
        waiting_.push_back(std::move(done));
    if (!ready_)
    {
        t_sync_outcome outcome;
        outcome.error =
            text(QT_TRANSLATE_NOOP("t_sync_controller", "The messages are not read yet."))
                .toStdString();
        ended(outcome);
        return;
    }
    if (host_.settings.sync_url.empty())
    {
        t_sync_outcome outcome;
        outcome.error =
            text(QT_TRANSLATE_NOOP("t_sync_controller", "No calendar is set up for sync."))
                .toStdString();
        ended(outcome);
        return;
    }
    start();
}

void t_sync_controller::start()
{
    if (!ready_ || host_.settings.sync_url.empty())
        return;
    // However many calls come during a run, they leave one further run, not one each.
    if (running_)
    {
        again_ = true;
        return;
    }
    running_ = true;
    stop_ = false;
    // Clock and settings are read here, on the window's thread; the worker gets its own copy in
    // request.
    const t_date_time now = host_.clock.now();
    t_sync_request request{account(),
                           sync_state_file_for(host_.data_file_name),
                           {local_zone_name(), now, decode_date_time(now).year}};
    // The secret store is asked only when the account names a user, no password is in memory and
    // it was not asked before.
    const bool read_password =
        !password_read_ && password_.isEmpty() && !request.account.user.isEmpty();
    t_sync_host* host = &host_;
    QMetaObject::invokeMethod(
        worker_,
        [this, request, read_password, host]() mutable
        {
            t_sync_outcome outcome;
            if (read_password)
            {
                const t_secret_read secret =
                    t_sync_secrets::read(request.account.url, request.account.user);
                request.account.password = secret.password;
                const QString password = secret.password;
                // Posted to the same object before the call of ended(), so the password is in
                // place when ended() starts a noted run.
                QMetaObject::invokeMethod(
                    this,
                    [this, password]
                    {
                        password_ = password;
                        password_read_ = true;
                    },
                    Qt::QueuedConnection);
                if (!secret.found)
                    outcome.error = (secret.store_problem.isEmpty()
                                         ? text(QT_TRANSLATE_NOOP(
                                               "t_sync_controller",
                                               "No password is kept for the calendar; enter it in "
                                               "Options > Sync...."))
                                         : secret.store_problem)
                                        .toStdString();
            }
            // Without a password that should have been there, the run ends here and no request
            // goes out.
            if (outcome.error.empty())
            {
                t_window_sync_local local(this, *host, stop_);
                try
                {
                    // The last argument lets sync_once have the store saved: save_now() runs on
                    // the window's thread while the sync waits for its text.
                    outcome = sync_once(request, local, &stop_,
                                        [this, host] {
                                            return on_window<std::string>(
                                                this, stop_, [host] { return host->save_now(); });
                                        });
                }
                catch (const std::exception& e)
                {
                    // Turned into the outcome's error so that ended() is still posted; otherwise
                    // running_ would stay set and each later start would only be noted.
                    outcome.error = e.what();
                }
            }
            QMetaObject::invokeMethod(
                this, [this, outcome] { ended(outcome); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void t_sync_controller::ended(const t_sync_outcome& outcome)
{
    running_ = false;
    const QString error = QString::fromStdString(outcome.error);
    // After a failed sync both sets stay as they were, so the blocks known as read-only or shared
    // are not forgotten.
    if (outcome.error.empty())
    {
        read_only_ = {outcome.read_only.begin(), outcome.read_only.end()};
        shared_ = {outcome.shared.begin(), outcome.shared.end()};
    }
    if (outcome.error.empty())
    {
        last_synced_ = host_.clock.now();
        waiting_changes_ = 0;
        // From here on a problem told before may be told again.
        told_.clear();
        const t_date_parts p = decode_date_time(*last_synced_);
        host_.status(text(QT_TRANSLATE_NOOP("t_sync_controller", "Synced %1"))
                         .arg(QTime(p.hour, p.minute).toString(QStringLiteral("HH:mm")))
                         .toStdString());
    }
    else if (outcome.unreachable)
    {
        // insert gives false for a problem already told, so repeated tries while offline show one
        // status until a sync succeeds. One waiting change takes the singular text, any other
        // number, 0 too, the one with %1.
        if (told_.insert("offline").second)
            host_.status((waiting_changes_ == 1
                              ? text(QT_TRANSLATE_NOOP("t_sync_controller",
                                                       "Sync: offline, 1 change waiting"))
                              : text(QT_TRANSLATE_NOOP("t_sync_controller",
                                                       "Sync: offline, %1 changes waiting"))
                                    .arg(waiting_changes_))
                             .toStdString());
    }
    else if (told_.insert(outcome.error).second)
        host_.status(
            text(QT_TRANSLATE_NOOP("t_sync_controller", "Sync: %1")).arg(error).toStdString());
    if (!outcome.conflicts.empty() && !closing_)
    {
        QStringList lines;
        for (const t_sync_conflict& c : outcome.conflicts)
            lines << text(QT_TRANSLATE_NOOP("t_sync_controller", "%1 / %2"))
                         .arg(QString::fromStdString(c.mine), QString::fromStdString(c.theirs));
        host_.tell(text(QT_TRANSLATE_NOOP(
                            "t_sync_controller",
                            "These messages were changed here and on the server since the last "
                            "sync; both texts are kept:\n%1"))
                       .arg(lines.join(QLatin1Char('\n')))
                       .toStdString());
    }
    // Moved out first, since a callback may call sync_now() and so add to waiting_ while the loop
    // runs.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const auto& done : waiting)
        done(error);
    emit finished(error);
    // Cleared before the start, so that only calls made during the new run ask for yet another.
    if (again_)
    {
        again_ = false;
        start();
    }
}

void t_sync_controller::sync_at_close()
{
    closing_ = true; // the log has the conflicts; no box holds the close up
    change_timer_.stop();
    period_timer_.stop();
    if (!ready_ || !configured())
        return;
    // A further run noted earlier is dropped, so that the close waits for one run, not two.
    again_ = false;
    if (!running_)
        start();
    // The close waits at most close_wait_ms in all: the sync's time, then its stop.
    constexpr int stop_wait_ms = 1000;
    // Two rounds: were close_wait_ms 5000, the sync would have 4000 ms to finish and then 1000 ms
    // to obey the stop. The second round is told by its length, so the two lengths must differ.
    for (const int wait_ms : {close_wait_ms - stop_wait_ms, stop_wait_ms})
    {
        if (!running_)
            break;
        if (wait_ms == stop_wait_ms)
            stop_ = true; // what is not done now goes at the next start
        // An event loop and not a plain wait, because the sync's steps in on_window and the call
        // of ended() need this thread to handle events. Either finished or the timer ends it; the
        // timer's call is bound to loop and goes with it.
        QEventLoop loop;
        connect(this, &t_sync_controller::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(wait_ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
