// The WebDAV and CalDAV answers the sync reads (207 Multi-Status), read with Qt's XML stream
// reader: a document with a DTD is refused outright, so that no entity is ever expanded, and
// the number of responses is bounded.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// One <response> of a multistatus, with the properties that came with status 200.
struct t_dav_response
{
    QString href;
    int status = 200;           // the response's own status (404 for a removal in a sync report)
    QString etag;               // DAV:getetag
    QString content_type;       // DAV:getcontenttype
    QByteArray calendar_data;   // CALDAV:calendar-data
    QString display_name;       // DAV:displayname
    bool collection = false;    // DAV:resourcetype holds DAV:collection
    bool calendar = false;      // ... and CALDAV:calendar
    QStringList components;     // CALDAV:supported-calendar-component-set, e.g. "VEVENT"
    QString principal;          // DAV:current-user-principal's href
    QStringList calendar_homes; // CALDAV:calendar-home-set's hrefs
};

struct t_multistatus
{
    QString error; // empty, or why the document was not read
    std::vector<t_dav_response> responses;
    QString sync_token;
};

// Reads a multistatus document, with at most max_responses responses.
t_multistatus read_multistatus(const QByteArray& xml, std::size_t max_responses);

// Whether an error document names this DAV precondition (e.g. "valid-sync-token").
bool names_precondition(const QByteArray& xml, const QString& name);

// Text escaped for an XML element.
QString xml_escaped(const QString& text);
