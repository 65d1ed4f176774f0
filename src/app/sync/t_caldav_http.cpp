// The calendar server's HTTP exchanges: see the header.
#include "app/sync/t_caldav_http.h"

#include "app/sync/sync_log.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslError>
#include <QTimer>

namespace
{
// Sends one WebDAV request at a time and waits for its answer in a local event loop, so that
// callers can use Qt's asynchronous network classes like a plain function call. send does the
// work: it follows redirects itself, decides for each address whether the password may go there,
// and limits the size and the time of an answer. same_origin and refusal_of are the two rules
// these decisions rest on. Once a server has turned down Basic, challenged_ stays set and later
// requests of the same object wait for the server's challenge. HTTP statuses such as 404 are
// returned as answers, and unexpected words them for the user.
constexpr int max_redirects = 5;

QString text(const char* source)
{
    return QCoreApplication::translate("t_caldav_http", source);
}

// Makes an implied port comparable with a written one: https without a port and https with port
// 443 both give 443.
int default_port(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

// Whether a 401's WWW-Authenticate fields (joined, one challenge after another) offer Basic.
bool offers_basic(const QByteArray& challenges)
{
    // The scheme must stand at the start or after a comma or line break, and be followed by a
    // space, a comma or the end. So "Digest realm=..., Basic realm=..." matches, but a realm
    // called "basic" inside quotes does not.
    static const QRegularExpression basic(QStringLiteral("(^|[,\\n])\\s*basic(\\s|,|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return basic.match(QString::fromLatin1(challenges)).hasMatch();
}
} // namespace

bool is_loopback(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Scheme, host and port must all agree; http and https on the same host are two origins.
bool same_origin(const QUrl& a, const QUrl& b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           default_port(a) == default_port(b);
}

t_caldav_http::t_caldav_http(t_sync_account account, const std::atomic<bool>* stop)
    : account_(std::move(account)), stop_(stop), network_(std::make_unique<QNetworkAccessManager>())
{
    // Qt must not follow redirects on its own, since send has to check each new address with
    // may_follow and decide anew about the password.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // No proxy: the calendar server is reached as the address says, and the password goes
    // nowhere else.
    network_->setProxy(QNetworkProxy::NoProxy);
}

t_caldav_http::~t_caldav_http() = default;

// The size limit holds for the body of each exchange and the idle limit for each transfer, but the
// total time runs across all the hops of one send.
void t_caldav_http::set_bounds(qint64 max_bytes, int idle_ms, int total_ms)
{
    max_bytes_ = max_bytes;
    idle_ms_ = idle_ms;
    total_ms_ = total_ms;
}

QString t_caldav_http::refusal() const
{
    return refusal_of(account_.url);
}

// Returns an empty text if the address may be used. https passes, and http passes only for this
// machine itself or when the account allows it; a missing host or another scheme is refused.
QString t_caldav_http::refusal_of(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return text(QT_TRANSLATE_NOOP("t_caldav_http", "The address %1 is not a web address."))
            .arg(url.toDisplayString());
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (scheme != QLatin1String("http"))
        return text(QT_TRANSLATE_NOOP("t_caldav_http", "The address %1 is neither https nor http."))
            .arg(url.toDisplayString());
    if (is_loopback(url) || account_.allow_unencrypted)
        return {};
    return text(QT_TRANSLATE_NOOP(
                    "t_caldav_http",
                    "The address %1 is not encrypted (http); use https, or allow an unencrypted "
                    "connection for it."))
        .arg(url.toDisplayString());
}

// Besides the same origin, only the step up from http to https on the same host is followed,
// whatever the port; the way back down is not.
bool t_caldav_http::may_follow(const QUrl& from, const QUrl& to) const
{
    if (same_origin(from, to))
        return true;
    return from.scheme() == QLatin1String("http") && to.scheme() == QLatin1String("https") &&
           from.host().compare(to.host(), Qt::CaseInsensitive) == 0;
}

// The comparison is with the account's own address, not with the previous hop. After a followed
// step from http to https the origin differs, so the password is not sent there.
bool t_caldav_http::may_get_password(const QUrl& url) const
{
    return !account_.user.isEmpty() && same_origin(url, account_.url);
}

t_http_answer t_caldav_http::send(const QByteArray& method, const QUrl& url, const QByteArray& body,
                                  const t_headers& headers)
{
    t_http_answer answer;
    if (const QString refused = refusal(); !refused.isEmpty())
    {
        answer.error = refused;
        return answer;
    }
    QUrl target = url;
    QElapsedTimer total;
    total.start();
    // The first request is hop 0, so five redirects are followed; a sixth ends the loop with the
    // error below it.
    for (int hop = 0; hop <= max_redirects; ++hop)
    {
        // Looked at before every exchange, so that a stop set between two requests keeps the next
        // one from being sent.
        if (stop_ && stop_->load())
        {
            answer.error = text(QT_TRANSLATE_NOOP("t_caldav_http", "The sync was stopped."));
            answer.unreachable = true;
            return answer;
        }
        QNetworkRequest request(target);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::ManualRedirectPolicy);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        request.setTransferTimeout(idle_ms_);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        // As long as the server has not turned Basic down, the password is sent along at once,
        // which saves a refused round trip per request.
        const bool basic = may_get_password(target) && !challenged_;
        if (basic)
            request.setRawHeader(
                "Authorization",
                "Basic " +
                    (account_.user + QLatin1Char(':') + account_.password).toUtf8().toBase64());
        ++exchanges_;
        QElapsedTimer exchange;
        exchange.start();
        QNetworkReply* reply = network_->sendCustomRequest(request, method, body);
        QByteArray received;
        QString failure;
        QString certificate_problem;
        bool timed_out_or_stopped = false;
        // The loop is also the context object of the connections below. Their lambdas refer to
        // variables of this hop, and network_ outlives it; when the loop is destroyed, Qt drops
        // the connections with it.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A server that takes no Basic (Digest, say) challenges: Qt answers it with what is
        // given here, once per request and only at the account's own origin; asked again for
        // the same request, the password was refused and the 401 stands.
        bool authenticated = false;
        QObject::connect(network_.get(), &QNetworkAccessManager::authenticationRequired, &loop,
                         [&](QNetworkReply* asking, QAuthenticator* authenticator)
                         {
                             if (asking != reply || !challenged_ || authenticated ||
                                 !may_get_password(asking->url()) ||
                                 !refusal_of(asking->url()).isEmpty())
                                 return;
                             authenticated = true;
                             authenticator->setUser(account_.user);
                             authenticator->setPassword(account_.password);
                         });
        QObject::connect(
            reply, &QNetworkReply::readyRead, &loop,
            [&]
            {
                // Counted as the data arrives, so a body that is too large is cut off early and
                // not first held in memory whole. failure is set before abort, because abort ends
                // the reply and the code after the loop must find the reason.
                received += reply->readAll();
                if (received.size() > max_bytes_)
                {
                    failure = text(QT_TRANSLATE_NOOP("t_caldav_http",
                                                     "The server's answer is larger than %1 MB."))
                                  .arg(max_bytes_ / (1024 * 1024));
                    reply->abort();
                }
            });
        QObject::connect(reply, &QNetworkReply::sslErrors, &loop,
                         [&](const QList<QSslError>& errors)
                         {
                             // The errors are only noted. As they are not ignored, Qt gives up the
                             // connection, and the text is used once the reply has ended.
                             QStringList reasons;
                             for (const QSslError& e : errors)
                                 reasons << e.errorString();
                             certificate_problem = reasons.join(QLatin1String("; "));
                         });
        QTimer watch;
        // Looks at the stop flag and the total time ten times a second, so that even a server
        // sending nothing cannot hold up a stop until the idle limit.
        watch.setInterval(100);
        QObject::connect(
            &watch, &QTimer::timeout, &loop,
            [&]
            {
                if (stop_ && stop_->load())
                {
                    failure = text(QT_TRANSLATE_NOOP("t_caldav_http", "The sync was stopped."));
                    reply->abort();
                }
                else if (total.elapsed() > total_ms_)
                {
                    failure =
                        text(QT_TRANSLATE_NOOP("t_caldav_http",
                                               "The server did not answer within %1 seconds."))
                            .arg(total_ms_ / 1000);
                    reply->abort();
                }
            });
        watch.start();
        // A reply that has already finished will not signal again, and the loop would then wait
        // without end.
        if (!reply->isFinished())
            loop.exec();
        watch.stop();
        // Fetches what arrived after the last readyRead. After a failure the rest is of no use.
        if (failure.isEmpty())
            received += reply->readAll();
        // The read just above can push the body over the limit too, so the size is tested once
        // more.
        if (received.size() > max_bytes_ && failure.isEmpty())
            failure = text(QT_TRANSLATE_NOOP("t_caldav_http",
                                             "The server's answer is larger than %1 MB."))
                          .arg(max_bytes_ / (1024 * 1024));
        // Without any HTTP answer the attribute is missing and toInt gives 0, which is told apart
        // from real statuses further down.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        qCDebug(sync_log).noquote() << method << target.path() << status << received.size()
                                    << "bytes" << exchange.elapsed() << "ms";
        const QNetworkReply::NetworkError error = reply->error();
        const QString error_text = reply->errorString();
        const QByteArray location = reply->rawHeader("Location");
        const QByteArray challenges = reply->rawHeader("WWW-Authenticate");
        answer.etag = reply->rawHeader("ETag");
        reply->deleteLater();
        answer.url = target.toString();

        // The reason set here goes before Qt's own error, which after abort would only say that
        // the operation was canceled.
        if (!failure.isEmpty())
        {
            answer.error = failure;
            answer.unreachable = timed_out_or_stopped;
            return answer;
        }
        // Must come before the test for status 0: a failed certificate leaves no status either,
        // and would otherwise be reported as a mere lack of connection.
        if (!certificate_problem.isEmpty())
        {
            answer.error = text(QT_TRANSLATE_NOOP("t_caldav_http",
                                                  "The certificate of %1 does not verify: %2"))
                               .arg(target.host(), certificate_problem);
            return answer;
        }
        // The status decides, not reply->error(), since Qt also sets an error for answers such as
        // 404 that the callers want to see.
        if (status == 0)
        {
            answer.unreachable = true;
            answer.error =
                error == QNetworkReply::TimeoutError
                    ? text(QT_TRANSLATE_NOOP("t_caldav_http",
                                             "The server did not answer within %1 seconds."))
                          .arg(idle_ms_ / 1000)
                    : text(QT_TRANSLATE_NOOP("t_caldav_http", "No connection to %1: %2"))
                          .arg(target.host(), error_text);
            return answer;
        }
        // A redirect without a Location cannot be followed and is handed to the caller like any
        // other status.
        if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
            !location.isEmpty())
        {
            // Location may be relative, so it is resolved against the address just asked and not
            // the one send was given.
            const QUrl next = target.resolved(QUrl::fromEncoded(location));
            if (!may_follow(target, next))
            {
                answer.error = text(QT_TRANSLATE_NOOP(
                                        "t_caldav_http",
                                        "The server sent the request on to another address (%1), "
                                        "which is not followed."))
                                   .arg(next.toDisplayString());
                return answer;
            }
            // The next round sends the same method, headers and body, so a PROPFIND remains a
            // PROPFIND whichever of the five statuses came.
            target = next;
            continue;
        }
        // A 401 to a request that carried Basic means a wrong password if the server lists Basic
        // among its challenges; only if it lists others alone is a second try worthwhile.
        if (status == 401 && basic && !challenges.isEmpty() && !offers_basic(challenges))
        {
            // Basic is not what the server takes: the same request once more, answering the
            // server's own challenge (and so every later request of this sync).
            challenged_ = true;
            // Cancels the loop's increment, so the repeat does not use up a redirect. It cannot go
            // on forever: with challenged_ set, basic is false from now on and this branch is not
            // entered again.
            --hop;
            continue;
        }
        answer.status = status;
        answer.body = received;
        // The password was held back because the address is no longer the account's, so the 401
        // says nothing about the password; the user is told the new address, without any user
        // information in it.
        if (status == 401 && !same_origin(target, account_.url))
            answer.error = text(QT_TRANSLATE_NOOP("t_caldav_http",
                                                  "The server moved to %1; enter that address."))
                               .arg(target.adjusted(QUrl::RemoveUserInfo).toDisplayString());
        return answer;
    }
    answer.error =
        text(QT_TRANSLATE_NOOP("t_caldav_http", "The server sent the request on too many times."));
    return answer;
}

// For callers that got a status they cannot use. A transport error keeps its own text; otherwise
// 401, 403 and 404 have their own wording, and any other status is named together with the method,
// as in 500 to PROPFIND.
QString t_caldav_http::unexpected(const QByteArray& method, const t_http_answer& answer)
{
    if (!answer.error.isEmpty())
        return answer.error;
    if (answer.status == 401)
        return text(QT_TRANSLATE_NOOP("t_caldav_http",
                                      "The server refused the user name or password (401)."));
    if (answer.status == 403)
        return text(
            QT_TRANSLATE_NOOP("t_caldav_http", "The server refused access to the calendar (403)."));
    if (answer.status == 404)
        return text(
            QT_TRANSLATE_NOOP("t_caldav_http", "The calendar was not found on the server (404)."));
    return text(QT_TRANSLATE_NOOP("t_caldav_http", "The server answered %1 to %2."))
        .arg(answer.status)
        .arg(QString::fromLatin1(method));
}
