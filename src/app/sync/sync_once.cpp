// One sync: see the header.
#include "app/sync/sync_once.h"

#include "app/sync/sync_log.h"

#include "app/sync/t_caldav_http.h"
#include "app/sync/t_caldav_server.h"
#include "messages/sync_state_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// Wraps the core's run_sync with what it needs around it: an HTTP connection, the saved state of
// the last sync, and the writing back of the results. The order is fixed: load the state, sync,
// have the caller keep the store, and only then save the state.
std::string sync_state_file_for(const std::string& data_file_name)
{
    // Only an ending is replaced: "a.dat" gives "a.sync", while "a.data" gives "a.data.sync".
    const auto dot = data_file_name.rfind(".dat");
    return (dot != std::string::npos && dot + 4 == data_file_name.size()
                ? data_file_name.substr(0, dot)
                : data_file_name) +
           ".sync";
}

t_sync_outcome sync_once(const t_sync_request& request, t_sync_local& local,
                         const std::atomic<bool>* stop,
                         const std::function<std::string()>& keep_store)
{
    t_sync_outcome outcome;
    t_caldav_http http(request.account, stop);
    // An address that may not be used ends the sync before the state file is read.
    if (const QString refused = http.refusal(); !refused.isEmpty())
    {
        outcome.error = refused.toStdString();
        return outcome;
    }
    t_caldav_server server(http);
    // The user information is cut from the URL, so a name or password typed into the address does
    // not go along as the collection's name.
    const std::string collection = request.account.url.toString(QUrl::RemoveUserInfo).toStdString();
    QElapsedTimer step;
    step.start();
    t_sync_state_read read = load_sync_state(request.state_file_name, collection);
    // run_sync changes read.state in place; this copy shows afterwards whether there is anything
    // to write.
    const t_sync_state before = read.state;
    qCDebug(sync_log) << "state read:" << read.state.entries.size() << "events," << step.restart()
                      << "ms";
    outcome = run_sync(server, local, read.state, request.options);
    qCDebug(sync_log) << "sync:" << outcome.requests << "requests," << step.restart() << "ms";
    if (keep_store && outcome.received > 0)
        if (const std::string problem = keep_store(); !problem.empty())
        {
            outcome.error = problem;
            return outcome; // the old state: the next sync compares afresh
        }
    // An unchanged state is not written again. A changed one is saved even when the sync ended in
    // an error, so that the steps already done are remembered; a failure to save is reported only
    // if no earlier error stands.
    if (read.state != before)
        if (const std::string problem = save_sync_state(request.state_file_name, read.state);
            !problem.empty() && outcome.error.empty())
            outcome.error =
                QCoreApplication::translate("sync_once", "The sync state could not be written: %1")
                    .arg(QString::fromStdString(problem))
                    .toStdString();
    qCDebug(sync_log) << "store and state kept:" << step.elapsed() << "ms";
    return outcome;
}
