// The CalDAV collection: see the header.
#include "app/sync/t_caldav_server.h"

#include "app/sync/caldav_xml.h"
#include "messages/sync_run.h"

#include <QCoreApplication>

namespace
{
// Speaks CalDAV for the sync: each call becomes one or more requests through http_, and the answer
// becomes a listing, fetched events or a status. A listing asks by sync token first, and once the
// server refuses that report, this object uses the calendar-query from then on. Paths from the
// server pass through canonical_path before they are handed out, and url_of turns them back into
// addresses, so the caller can compare and reuse them as plain strings. Failed requests come back
// in the result's error or status. Nothing here is locked, so one thread at a time may use an
// object.
const QByteArray xml_type = "application/xml; charset=utf-8";

std::string std_text(const QString& s)
{
    return s.toStdString();
}
} // namespace

std::string canonical_path(const QUrl& base, const QString& href)
{
    const QUrl url = base.resolved(QUrl(href));
    return QUrl::toPercentEncoding(url.path(QUrl::FullyDecoded), "/@:!$&'()*+,;=").toStdString();
}

// http is kept by reference and must outlive this object.
t_caldav_server::t_caldav_server(t_caldav_http& http) : http_(http), collection_(http.account().url)
{
    QString path = collection_.path();
    // Without the closing slash a relative href would resolve beside the collection, not in it:
    // "a.ics" against /cal/work gives /cal/a.ics, against /cal/work/ it gives /cal/work/a.ics.
    if (!path.endsWith(QLatin1Char('/')))
        collection_.setPath(path + QLatin1Char('/'));
}

// Spelled like the hrefs of the listings, so that the collection's own entry in an answer is
// recognised and left out.
std::string t_caldav_server::collection_path()
{
    return canonical_path(collection_, collection_.path());
}

// Undoes the percent-encoding of canonical_path and hands QUrl decoded text, so that it is encoded
// once: /cal/a%20b.ics does not go out as a%2520b.ics. Scheme, host and port stay the
// collection's; href decides the path alone.
QUrl t_caldav_server::url_of(const std::string& href) const
{
    QUrl url = collection_;
    url.setPath(QUrl::fromPercentEncoding(QByteArray::fromStdString(href)), QUrl::DecodedMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

t_sync_listing t_caldav_server::list(const std::string& token)
{
    if (tokens_unsupported_)
        return list_by_query();
    // The token is the server's own text and may hold characters that XML reserves, hence the
    // escaping.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<d:sync-collection xmlns:d=\"DAV:\">"
                            "<d:sync-token>" +
                            xml_escaped(QString::fromStdString(token)).toUtf8() +
                            "</d:sync-token><d:sync-level>1</d:sync-level>"
                            "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    // How deep the report reaches is said by sync-level in the body, so Depth is 0 here, unlike
    // the calendar-query and the multiget.
    const t_http_answer answer =
        http_.send("REPORT", collection_, body, {{"Content-Type", xml_type}, {"Depth", "0"}});
    t_sync_listing listing;
    if (!answer.error.isEmpty())
    {
        listing.error = std_text(answer.error);
        listing.unreachable = answer.unreachable;
        return listing;
    }
    // Must come before the next test, which would take a 400 for an outdated token as a sign that
    // tokens are not supported at all. The second call has an empty token and so cannot come in
    // here again.
    if ((answer.status == 403 || answer.status == 409 || answer.status == 400) && !token.empty() &&
        names_precondition(answer.body, QStringLiteral("valid-sync-token")))
        return list(""); // the server forgot the token: everything is listed
    // 501, 405 and 400 count as no support whatever the body says, a 403 only when it names
    // supported-report. The flag stays set, so later listings save themselves this request.
    if (answer.status == 501 || answer.status == 405 || answer.status == 400 ||
        (answer.status == 403 &&
         names_precondition(answer.body, QStringLiteral("supported-report"))))
    {
        tokens_unsupported_ = true;
        return list_by_query();
    }
    if (answer.status != 207)
    {
        listing.error = std_text(t_caldav_http::unexpected("REPORT", answer));
        return listing;
    }
    const t_multistatus status = read_multistatus(answer.body, max_sync_events + 1);
    if (!status.error.isEmpty())
    {
        listing.error = std_text(status.error);
        return listing;
    }
    // Only a listing from an empty token is the whole collection. After a token, an event that is
    // not listed is unchanged, not gone.
    listing.complete = token.empty();
    listing.token = std_text(status.sync_token);
    const std::string self = collection_path();
    for (const t_dav_response& r : status.responses)
    {
        const std::string href = canonical_path(collection_, r.href);
        if (href == self || r.collection)
            continue;
        // A 404 entry is how the report tells of a removed event, so it goes on without an ETag
        // and marked as removed. Entries that are neither 404 nor 2xx are left out.
        if (r.status == 404)
            listing.events.push_back({href, "", true});
        else if (r.status / 100 == 2)
            listing.events.push_back({href, std_text(r.etag), false});
    }
    return listing;
}

// The result is marked complete and has no token, and it holds no entries for removed events: the
// caller can tell a removal only by the href being absent.
t_sync_listing t_caldav_server::list_by_query()
{
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                            "<c:calendar-query xmlns:d=\"DAV:\" "
                            "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                            "<d:prop><d:getetag/></d:prop>"
                            "<c:filter><c:comp-filter name=\"VCALENDAR\">"
                            "<c:comp-filter name=\"VEVENT\"/></c:comp-filter></c:filter>"
                            "</c:calendar-query>";
    const t_http_answer answer =
        http_.send("REPORT", collection_, body, {{"Content-Type", xml_type}, {"Depth", "1"}});
    t_sync_listing listing;
    listing.complete = true;
    if (!answer.error.isEmpty() || answer.status != 207)
    {
        listing.error = std_text(t_caldav_http::unexpected("REPORT", answer));
        listing.unreachable = answer.unreachable;
        return listing;
    }
    const t_multistatus status = read_multistatus(answer.body, max_sync_events + 1);
    if (!status.error.isEmpty())
    {
        listing.error = std_text(status.error);
        return listing;
    }
    const std::string self = collection_path();
    for (const t_dav_response& r : status.responses)
    {
        const std::string href = canonical_path(collection_, r.href);
        if (href != self && !r.collection && r.status / 100 == 2)
            listing.events.push_back({href, std_text(r.etag), false});
    }
    return listing;
}

// Asks in groups of batch: 450 hrefs make three requests, for 200, 200 and 50; no hrefs, no
// request. A failure returns at once, with the events of the earlier groups still in the result
// beside the error.
t_sync_fetch t_caldav_server::fetch(const std::vector<std::string>& hrefs)
{
    t_sync_fetch fetch;
    for (std::size_t from = 0; from < hrefs.size(); from += batch)
    {
        QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                          "<c:calendar-multiget xmlns:d=\"DAV:\" "
                          "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                          "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
        for (std::size_t i = from; i < std::min(hrefs.size(), from + batch); ++i)
            body +=
                "<d:href>" + xml_escaped(QString::fromStdString(hrefs[i])).toUtf8() + "</d:href>";
        body += "</c:calendar-multiget>";
        const t_http_answer answer =
            http_.send("REPORT", collection_, body, {{"Content-Type", xml_type}, {"Depth", "1"}});
        if (!answer.error.isEmpty() || answer.status != 207)
        {
            fetch.error = std_text(t_caldav_http::unexpected("REPORT", answer));
            fetch.unreachable = answer.unreachable;
            return fetch;
        }
        const t_multistatus status = read_multistatus(answer.body, batch * 2);
        if (!status.error.isEmpty())
        {
            fetch.error = std_text(status.error);
            return fetch;
        }
        // An entry without calendar data or with a status other than 2xx is skipped without an
        // error, so the result may be shorter than hrefs and must be matched by href, not by
        // position.
        for (const t_dav_response& r : status.responses)
            if (r.status / 100 == 2 && !r.calendar_data.isEmpty())
                fetch.events.push_back({canonical_path(collection_, r.href), std_text(r.etag),
                                        r.calendar_data.toStdString()});
    }
    return fetch;
}

// An empty if_match means a new event: If-None-Match: * makes the server refuse when something is
// already at that path. Otherwise If-Match lets the write through only over the version the caller
// knows. Either refusal is a 412 and comes back as conflict, with nothing overwritten.
t_sync_answer t_caldav_server::put(const std::string& href, const std::string& body,
                                   const std::string& if_match)
{
    t_caldav_http::t_headers headers{{"Content-Type", "text/calendar; charset=utf-8"}};
    if (if_match.empty())
        headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        headers.append(qMakePair(QByteArray("If-Match"), QByteArray::fromStdString(if_match)));
    const t_http_answer answer =
        http_.send("PUT", url_of(href), QByteArray::fromStdString(body), headers);
    if (!answer.error.isEmpty())
        return {t_sync_status::failed, "", std_text(answer.error), answer.unreachable};
    if (answer.status == 412)
        return {t_sync_status::conflict, "", ""};
    if (answer.status == 404)
        return {t_sync_status::gone, "", ""};
    if (answer.status / 100 != 2)
        return {t_sync_status::failed, "", std_text(t_caldav_http::unexpected("PUT", answer))};
    // A weak ETag says the server changed the text: it is not the one to compare with.
    const std::string etag = answer.etag.startsWith("W/") ? "" : answer.etag.toStdString();
    // The ETag is empty too when the server sent none, so done does not promise one.
    return {t_sync_status::done, etag, ""};
}

// With an empty if_match the DELETE goes out without a condition. An event that was already away
// gives gone, not failed.
t_sync_answer t_caldav_server::remove(const std::string& href, const std::string& if_match)
{
    t_caldav_http::t_headers headers;
    if (!if_match.empty())
        headers.append(qMakePair(QByteArray("If-Match"), QByteArray::fromStdString(if_match)));
    const t_http_answer answer = http_.send("DELETE", url_of(href), {}, headers);
    if (!answer.error.isEmpty())
        return {t_sync_status::failed, "", std_text(answer.error), answer.unreachable};
    if (answer.status == 412)
        return {t_sync_status::conflict, "", ""};
    if (answer.status == 404 || answer.status == 410)
        return {t_sync_status::gone, "", ""};
    if (answer.status / 100 != 2)
        return {t_sync_status::failed, "", std_text(t_caldav_http::unexpected("DELETE", answer))};
    return {t_sync_status::done, "", ""};
}
