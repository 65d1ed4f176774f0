// The multistatus reader: see the header.
#include "app/sync/caldav_xml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace
{
// Turns the XML of WebDAV answers into plain records in one forward pass over a QXmlStreamReader.
// read_multistatus checks the root and hands each response element to read_response, which fills a
// scratch record per propstat through read_prop and merges it with take only if its status is 2xx.
// The helpers share the one reader, and each must leave it at the end of the element it was given,
// or the loops above it lose their place. Errors in the XML are not checked on the way: they stay
// in the reader and are looked at once, after the loop.
const QString dav = QStringLiteral("DAV:");
const QString caldav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// A line with fewer than two words, or whose second word is no number, gives 0, which is no 2xx,
// so a propstat with such a status is left out.
int status_of(const QString& line)
{
    // "HTTP/1.1 404 Not Found"
    const QStringList parts = line.simplified().split(QLatin1Char(' '));
    bool ok = false;
    const int code = parts.size() >= 2 ? parts[1].toInt(&ok) : 0;
    return ok ? code : 0;
}

QString text(const char* source)
{
    return QCoreApplication::translate("caldav_xml", source);
}

// The properties of one propstat, read up to its end.
struct t_props
{
    t_dav_response values;
    int status = 200;
};

// Compares the namespace and the local name, so the prefix a server picks ("d:href" or "D:href")
// makes no difference.
bool is(const QXmlStreamReader& r, const QString& ns, const char* name)
{
    return r.namespaceUri() == ns && r.name() == QLatin1String(name);
}

// The hrefs inside the element the reader is at, up to its end.
QStringList hrefs_inside(QXmlStreamReader& r)
{
    QStringList hrefs;
    // The element the reader stands in counts as depth 1. readElementText consumes the end tag of
    // an href itself, so only other elements raise the depth, and the loop stops at the
    // container's own end tag.
    int depth = 1;
    while (depth > 0 && !r.atEnd())
    {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            if (is(r, dav, "href"))
                hrefs << r.readElementText().trimmed();
            else
                ++depth;
        }
        else if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return hrefs;
}

// readNextStartElement returns false at the end tag of the parent. Each branch therefore has to
// consume its element whole, and unknown properties are skipped, not ignored; otherwise their
// children would be read as properties.
void read_prop(QXmlStreamReader& r, t_dav_response& into)
{
    while (r.readNextStartElement())
    {
        if (is(r, dav, "getetag"))
            into.etag = r.readElementText().trimmed();
        else if (is(r, dav, "getcontenttype"))
            into.content_type = r.readElementText().trimmed();
        else if (is(r, caldav, "calendar-data"))
            into.calendar_data = r.readElementText().toUtf8();
        else if (is(r, dav, "displayname"))
            into.display_name = r.readElementText().trimmed();
        else if (is(r, dav, "resourcetype"))
        {
            while (r.readNextStartElement())
            {
                if (is(r, dav, "collection"))
                    into.collection = true;
                else if (is(r, caldav, "calendar"))
                    into.calendar = true;
                // "collection" and "calendar" are normally empty elements, yet their end tags must
                // still be passed, or the inner loop would end at the first of them and miss the
                // second.
                r.skipCurrentElement();
            }
        }
        else if (is(r, caldav, "supported-calendar-component-set"))
        {
            while (r.readNextStartElement())
            {
                if (is(r, caldav, "comp"))
                    into.components << r.attributes().value(QLatin1String("name")).toString();
                r.skipCurrentElement();
            }
        }
        else if (is(r, dav, "current-user-principal"))
        {
            const QStringList h = hrefs_inside(r);
            // The element may hold something other than an href, for instance when the server sees
            // no logged-in user; principal then stays as it was.
            if (!h.isEmpty())
                into.principal = h.front();
        }
        else if (is(r, caldav, "calendar-home-set"))
            into.calendar_homes = hrefs_inside(r);
        else
            r.skipCurrentElement();
    }
}

// Merges one propstat into the response: empty values do not overwrite what an earlier propstat
// gave, flags are or-ed and lists are appended. So a propstat with only an etag and another with
// only the calendar data add up to one record.
void take(t_dav_response& to, const t_dav_response& from)
{
    if (!from.etag.isEmpty())
        to.etag = from.etag;
    if (!from.content_type.isEmpty())
        to.content_type = from.content_type;
    if (!from.calendar_data.isEmpty())
        to.calendar_data = from.calendar_data;
    if (!from.display_name.isEmpty())
        to.display_name = from.display_name;
    to.collection = to.collection || from.collection;
    to.calendar = to.calendar || from.calendar;
    to.components << from.components;
    if (!from.principal.isEmpty())
        to.principal = from.principal;
    to.calendar_homes << from.calendar_homes;
}

t_dav_response read_response(QXmlStreamReader& r)
{
    t_dav_response response;
    while (r.readNextStartElement())
    {
        // Only the first non-empty href names the response; a later one falls through to the skip
        // at the end.
        if (is(r, dav, "href") && response.href.isEmpty())
            response.href = r.readElementText().trimmed();
        else if (is(r, dav, "status"))
            response.status = status_of(r.readElementText());
        else if (is(r, dav, "propstat"))
        {
            // The status usually follows the prop element, so the properties are collected aside
            // and kept or dropped once the propstat has been read to its end.
            t_dav_response props;
            int status = 200;
            while (r.readNextStartElement())
            {
                if (is(r, dav, "prop"))
                    read_prop(r, props);
                else if (is(r, dav, "status"))
                    status = status_of(r.readElementText());
                else
                    r.skipCurrentElement();
            }
            // Integer division keeps 200 to 299: 204 gives 2, 404 gives 4, and an unreadable
            // status of 0 gives 0.
            if (status / 100 == 2)
                take(response, props);
        }
        else
            r.skipCurrentElement();
    }
    return response;
}
} // namespace

t_multistatus read_multistatus(const QByteArray& xml, std::size_t max_responses)
{
    t_multistatus result;
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(true);
    bool in_multistatus = false;
    while (!r.atEnd())
    {
        const auto token = r.readNext();
        // The declaration comes before the root element, so the reading ends before any content
        // that could use its entities.
        if (token == QXmlStreamReader::DTD)
        {
            result.error = text(QT_TRANSLATE_NOOP(
                "caldav_xml", "The server's answer declares a document type, which is not read."));
            return result;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!in_multistatus)
        {
            if (!is(r, dav, "multistatus"))
            {
                result.error = text(QT_TRANSLATE_NOOP(
                    "caldav_xml", "The server's answer is not a WebDAV multistatus."));
                return result;
            }
            in_multistatus = true;
            continue;
        }
        if (is(r, dav, "response"))
        {
            // Tested before the next response is read: with a limit of 10000, the 10001st ends the
            // reading. Those already read stay in result, so a caller must look at error first.
            if (result.responses.size() >= max_responses)
            {
                result.error = text(
                    QT_TRANSLATE_NOOP("caldav_xml", "The server's answer holds too many events."));
                return result;
            }
            result.responses.push_back(read_response(r));
        }
        else if (is(r, dav, "sync-token"))
            result.sync_token = r.readElementText().trimmed();
        else
            r.skipCurrentElement();
    }
    if (r.hasError())
    {
        result.error =
            text(QT_TRANSLATE_NOOP("caldav_xml",
                                   "The server's answer is not valid XML: %1 (line %2)."))
                .arg(r.errorString())
                .arg(r.lineNumber());
        // A document that breaks off in the middle also ends here; its responses are dropped so
        // that they are not taken for a complete, shorter list.
        result.responses.clear();
    }
    else if (!in_multistatus)
        result.error = text(
            QT_TRANSLATE_NOOP("caldav_xml", "The server's answer is not a WebDAV multistatus."));
    return result;
}

// Matches the local name at any depth and in any namespace, and stops at the first hit, so faulty
// XML after it does not matter. Faulty XML before it ends the loop and gives false.
bool names_precondition(const QByteArray& xml, const QString& name)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd())
    {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::DTD)
            return false;
        if (token == QXmlStreamReader::StartElement && r.name() == name)
            return true;
    }
    return false;
}

QString xml_escaped(const QString& text)
{
    // The HTML escapes for &, <, > and the double quote are also predefined in XML, so the result
    // can stand in an element's text.
    return text.toHtmlEscaped();
}
