// The window's sync: when it runs (once the data file is read, a few seconds after each
// change, every five minutes, on Sync now, and once more at close, which waits for it at most
// five seconds), the thread it runs on (its own, with its own network access; the window
// never waits for the server), and what the user is told: "Synced 10:42", "Sync: offline, 3
// changes waiting", a failure once for each kind of failure, and the conflicts.
#pragma once

#include "app/sync/t_sync_account.h"
#include "app/sync/t_sync_host.h"
#include "messages/sync_run.h"

#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>

class t_sync_controller : public QObject
{
    Q_OBJECT
public:
    static constexpr int change_delay_ms = 3000;
    static constexpr int period_ms = 5 * 60 * 1000;
    static constexpr int close_wait_ms = 5000;

    explicit t_sync_controller(t_sync_host host, QObject* parent = nullptr);
    ~t_sync_controller() override;

    // The data file was read: the first sync, and the timers.
    void store_ready();
    // The store changed (an entry, an import): a sync a few seconds later, joined with
    // further changes.
    void store_changed();
    // A sync now; done, if given, runs with its outcome's error (empty: in step).
    void sync_now(std::function<void(const QString& error)> done = {});
    // The close's last sync, waited for at most close_wait_ms, then stopped.
    void sync_at_close();

    // The account from the settings with the password known for this run (from the secret
    // store, or as the dialog gave it when no store answered).
    t_sync_account account() const;
    void set_password(const QString& password) { password_ = password; }
    bool configured() const;
    // The time of the last sync that got both sides in step, if any.
    std::optional<t_date_time> last_synced() const { return last_synced_; }
    bool running() const { return running_; }
    // Whether the block shows an occurrence of a repeating event made elsewhere, or more than
    // one event, which are changed only where they were made.
    bool read_only(const t_mess_key& key) const { return read_only_.count(key) > 0; }
    // Of those, whether the block shows more than one event of the calendar, joined.
    bool shared(const t_mess_key& key) const { return shared_.count(key) > 0; }

signals:
    // A sync ended; error empty when in step.
    void finished(const QString& error);

private:
    void start();
    void ended(const t_sync_outcome& outcome);

    t_sync_host host_;
    QThread thread_;
    QObject* worker_ = nullptr; // lives on thread_
    QTimer change_timer_;
    QTimer period_timer_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    bool again_ = false; // asked for while one ran
    bool ready_ = false;
    bool applying_ = false; // the sync's own changes are going into the store
    bool closing_ = false;
    QString password_;
    bool password_read_ = false;
    std::optional<t_date_time> last_synced_;
    std::size_t waiting_changes_ = 0; // changes of the store since the last sync in step
    std::set<std::string> told_;      // the kinds of failure already told
    std::unordered_set<t_mess_key, t_mess_key_hash> read_only_;
    std::unordered_set<t_mess_key, t_mess_key_hash> shared_;
    std::vector<std::function<void(const QString&)>> waiting_;
};
