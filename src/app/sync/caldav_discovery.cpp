// Finding and making calendars: see the header.
#include "app/sync/caldav_discovery.h"

#include "app/sync/caldav_xml.h"

#include <QCoreApplication>
#include <QUuid>

namespace
{
// Walks from the account's address to the calendars that take events, by PROPFIND requests whose
// answers read_multistatus turns into t_dav_response records. discover_calendars tries the address
// itself first, then the principal, then the calendar homes, and leaves out a stage when an
// earlier one already gave what it would look for. Servers may send relative hrefs, so they are
// resolved against a base URL that moves on with the walk. The home found on the way is where
// make_calendar can later put a new collection.
QString text(const char* source)
{
    return QCoreApplication::translate("caldav_discovery", source);
}

const QByteArray properties =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
    "<d:resourcetype/><d:displayname/><d:current-user-principal/>"
    "<c:calendar-home-set/><c:supported-calendar-component-set/>"
    "</d:prop></d:propfind>";

struct t_found
{
    QString error;
    std::vector<t_dav_response> responses;
};

t_found propfind(t_caldav_http& http, const QUrl& url, const char* depth)
{
    const t_http_answer answer =
        http.send("PROPFIND", url, properties,
                  {{"Content-Type", "application/xml; charset=utf-8"}, {"Depth", depth}});
    // Only 207 carries a multistatus, so even a 200 becomes an error text here and the callers
    // need to test nothing but error.
    if (!answer.error.isEmpty() || answer.status != 207)
        return {t_caldav_http::unexpected("PROPFIND", answer), {}};
    t_multistatus status = read_multistatus(answer.body, 10000);
    if (!status.error.isEmpty())
        return {status.error, {}};
    return {{}, std::move(status.responses)};
}

// A calendar that lists no components counts as one for events, since a server may leave the
// property out. A list of VTODO alone is turned down; VTODO and VEVENT together pass.
bool holds_events(const t_dav_response& r)
{
    return r.calendar && (r.components.isEmpty() || r.components.contains(QLatin1String("VEVENT")));
}

// Resolving a relative reference replaces whatever follows the last slash: "x/" against
// "/cal/home" gives "/cal/x/", but against "/cal/home/" it gives "/cal/home/x/".
QUrl with_slash(QUrl url)
{
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

t_calendar_found found(const QUrl& base, const t_dav_response& r)
{
    const QUrl url = with_slash(base.resolved(QUrl(r.href)));
    QString name = r.display_name;
    // Without a display name, "/cal/u/work/" is shown as "work"; a bare "/" has no parts, so the
    // whole URL stands in.
    if (name.isEmpty())
    {
        const QStringList parts = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        name = parts.isEmpty() ? url.toDisplayString() : parts.back();
    }
    return {url, name};
}
} // namespace

t_discovery discover_calendars(t_caldav_http& http)
{
    t_discovery discovery;
    const QUrl start = with_slash(http.account().url);
    t_found here = propfind(http, start, "0");
    if (!here.error.isEmpty() && start.path() == QLatin1String("/"))
        here = {}; // a root that answers nothing: the well-known address may
    else if (!here.error.isEmpty())
    {
        discovery.error = here.error;
        return discovery;
    }
    for (const t_dav_response& r : here.responses)
        if (holds_events(r))
        {
            discovery.calendars.push_back(found(start, r));
            // The parent collection serves as home: for "/cal/u/work/" that is "/cal/u/".
            discovery.home = start.resolved(QUrl(QStringLiteral("..")));
            return discovery;
        }

    QString principal;
    QStringList homes;
    for (const t_dav_response& r : here.responses)
    {
        // The first principal named wins, while the homes of all responses are gathered.
        if (principal.isEmpty())
            principal = r.principal;
        homes << r.calendar_homes;
    }
    QUrl base = start;
    // Asked only when the address gave neither a principal nor a home. A failure here is not
    // reported: principal stays empty and the walk goes on with the address itself.
    if (principal.isEmpty() && homes.isEmpty())
    {
        QUrl known = start;
        known.setPath(QStringLiteral("/.well-known/caldav"));
        const t_found well_known = propfind(http, known, "0");
        for (const t_dav_response& r : well_known.responses)
            if (principal.isEmpty())
                principal = r.principal;
    }
    if (!principal.isEmpty() && homes.isEmpty())
    {
        const QUrl principal_url = base.resolved(QUrl(principal));
        const t_found p = propfind(http, principal_url, "0");
        if (!p.error.isEmpty())
        {
            discovery.error = p.error;
            return discovery;
        }
        for (const t_dav_response& r : p.responses)
            homes << r.calendar_homes;
        // The homes were read from the principal's answer, so relative ones must be resolved
        // against its URL.
        base = principal_url;
    }
    // With no home named anywhere, the given address is listed as if it were one.
    if (homes.isEmpty())
        homes << start.path();
    for (const QString& home : homes)
    {
        const QUrl home_url = with_slash(base.resolved(QUrl(home)));
        const t_found inside = propfind(http, home_url, "1");
        if (!inside.error.isEmpty())
        {
            // One failing home does not end the search; its error is dropped below if another home
            // answers.
            discovery.error = inside.error;
            continue;
        }
        // The first home that answers takes new calendars, even if it holds none yet.
        if (discovery.home.isEmpty())
            discovery.home = home_url;
        for (const t_dav_response& r : inside.responses)
            if (holds_events(r))
                discovery.calendars.push_back(found(home_url, r));
    }
    // A home that answered but has no calendars is a success with an empty list, so that the
    // caller can still make one there.
    if (!discovery.calendars.empty() || !discovery.home.isEmpty())
        discovery.error.clear();
    else if (discovery.error.isEmpty())
        discovery.error =
            text(QT_TRANSLATE_NOOP("caldav_discovery", "No calendar was found at %1."))
                .arg(start.toDisplayString());
    return discovery;
}

QString make_calendar(t_caldav_http& http, const QUrl& home, const QString& name, QUrl& made)
{
    // The last part of the path is random (eight hexadecimal digits) and not taken from name, so
    // two calendars of the same name get different addresses and name needs no path encoding.
    const QUrl url = with_slash(home).resolved(QUrl(
        QStringLiteral("horavex-%1/").arg(QUuid::createUuid().toString(QUuid::Id128).left(8))));
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<c:mkcalendar xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:set><d:prop>"
        "<d:displayname>" +
        xml_escaped(name).toUtf8() +
        "</d:displayname><c:supported-calendar-component-set><c:comp name=\"VEVENT\"/>"
        "</c:supported-calendar-component-set></d:prop></d:set></c:mkcalendar>";
    const t_http_answer answer =
        http.send("MKCALENDAR", url, body, {{"Content-Type", "application/xml; charset=utf-8"}});
    // Only 201 means the collection was made; on anything else made keeps its old value.
    if (!answer.error.isEmpty() || answer.status != 201)
        return t_caldav_http::unexpected("MKCALENDAR", answer);
    made = url;
    return {};
}
