// One HTTP exchange with the calendar server at a time, waited for on the calling thread
// (the sync's own, never the window's), through a QNetworkAccessManager of that thread.
// - https with the system's certificate store; a certificate that does not verify ends the
//   exchange with its reason (there is no way to accept it anyway);
// - plain http only to a loopback address, or when the account allows it;
// - redirects followed only within the origin, or from http to https on the same host;
// - the password sent only to the account's own origin: as Basic with each request, or, where
//   the server's 401 asks for another scheme (Digest), in answer to its challenge through
//   Qt's QAuthenticator, once per request (a refused password is a 401, never a loop);
// - answers bounded: 50 MB, 60 s without progress, 5 minutes in all; and a stop flag that
//   the owner may set from any thread ends the exchange at once.
#pragma once

#include "app/sync/t_sync_account.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>

class QNetworkAccessManager;

struct t_http_answer
{
    int status = 0; // the HTTP status; 0 when there was no answer
    QString error;  // no answer: why (refused, unreachable, certificate, too large, too slow)
    bool unreachable = false; // no connection, no answer in time, or stopped
    QByteArray body;
    QByteArray etag; // the ETag header
    QString url;     // where the answer came from after redirects
};

class t_caldav_http
{
public:
    static constexpr qint64 max_answer_bytes = 50LL * 1024 * 1024;
    static constexpr int idle_timeout_ms = 60 * 1000;
    static constexpr int total_timeout_ms = 5 * 60 * 1000;

    t_caldav_http(t_sync_account account, const std::atomic<bool>* stop = nullptr);
    ~t_caldav_http();

    // Empty when the account's address may be used, else why not.
    QString refusal() const;

    using t_headers = QList<QPair<QByteArray, QByteArray>>;
    t_http_answer send(const QByteArray& method, const QUrl& url, const QByteArray& body = {},
                       const t_headers& headers = {});

    const t_sync_account& account() const { return account_; }
    // How many exchanges were sent (each redirect counts).
    int exchanges() const { return exchanges_; }
    // For the tests: the bounds in use.
    void set_bounds(qint64 max_bytes, int idle_ms, int total_ms);

    // The text for an answer that is not the one expected.
    static QString unexpected(const QByteArray& method, const t_http_answer& answer);

private:
    QString refusal_of(const QUrl& url) const;
    bool may_follow(const QUrl& from, const QUrl& to) const;
    bool may_get_password(const QUrl& url) const;

    t_sync_account account_;
    const std::atomic<bool>* stop_;
    std::unique_ptr<QNetworkAccessManager> network_;
    int exchanges_ = 0;
    bool challenged_ = false; // the server takes no Basic: its challenges are answered
    qint64 max_bytes_ = max_answer_bytes;
    int idle_ms_ = idle_timeout_ms;
    int total_ms_ = total_timeout_ms;
};

// Whether url's host is this machine (127.0.0.0/8, ::1 or "localhost").
bool is_loopback(const QUrl& url);
// Scheme, host and port alike (the port as the scheme's default when none is given).
bool same_origin(const QUrl& a, const QUrl& b);
