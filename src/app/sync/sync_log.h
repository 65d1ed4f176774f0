// The sync's own log category, off unless asked for: QT_LOGGING_RULES="horavex.sync.debug=true"
// writes each request's method, path, status and time, and the time of each step of a sync, to
// stderr. Never a password, a header or an event's text.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(sync_log)
