// One sync of the messages with the account's calendar, on the calling thread (never the
// window's): the sync state read from its file, the server reached through the HTTP adapter,
// the rules of the core carried out, the new state written back.
#pragma once

#include "app/sync/t_sync_account.h"
#include "messages/sync_run.h"
#include "messages/t_sync_local.h"

#include <atomic>
#include <functional>
#include <string>

struct t_sync_request
{
    t_sync_account account;
    std::string state_file_name; // "horavex.sync" beside the data file
    t_sync_event_options options;
};

// The state file beside the data file.
std::string sync_state_file_for(const std::string& data_file_name);

// Runs the sync; the outcome's error says why it did not get both sides in step. stop, when
// set from another thread, ends it at the next exchange. keep_store runs before the new state
// is written and writes the store's changes to the data file (empty, or why it could not):
// the state never runs ahead of the data file, or a change taken from the server and lost
// from the file would look like a change to send back.
t_sync_outcome sync_once(const t_sync_request& request, t_sync_local& local,
                         const std::atomic<bool>* stop = nullptr,
                         const std::function<std::string()>& keep_store = {});
