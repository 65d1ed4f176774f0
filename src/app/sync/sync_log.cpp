// The sync's log category: see the header.
#include "app/sync/sync_log.h"

Q_LOGGING_CATEGORY(sync_log, "horavex.sync", QtInfoMsg)
