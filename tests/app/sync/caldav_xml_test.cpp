// The CalDAV answers as the sync reads them, and the rules of where the HTTP side may go:
// a multistatus of a sync report, discovery properties, XML that is cut off or declares a
// document type; which addresses may be used, which redirects followed, and where the
// password goes.
#include "app/sync/caldav_xml.h"
#include "app/sync/t_caldav_http.h"
#include "app/sync/t_caldav_server.h"

#include <QtTest>

// Feeds literal WebDAV answers to read_multistatus and compares the records it returns, then tries
// the address rules on their own. No request is sent: canonical_path, same_origin and is_loopback
// are called directly, and a t_caldav_http is built only to read its refusal(). The tests share no
// state and do not depend on their order. Two of them take their cases from a slot of the same
// name ending in _data; Qt Test runs the body once for each row.
class caldav_xml_test : public QObject
{
    Q_OBJECT

private slots:
    void a_sync_report_gives_events_removals_and_the_token()
    {
        // The carriage return is written as a character reference because an XML parser turns a
        // literal CR LF into a single LF; this way the calendar data comes out with CR LF.
        const QByteArray xml =
            "<?xml version=\"1.0\"?><multistatus xmlns=\"DAV:\" "
            "xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
            "<response><href>/cal/a.ics</href><propstat><prop><getetag>\"1\"</getetag>"
            "<C:calendar-data>BEGIN:VCALENDAR&#13;\nEND:VCALENDAR</C:calendar-data></prop>"
            "<status>HTTP/1.1 200 OK</status></propstat>"
            "<propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status>"
            "</propstat></response>"
            "<response><href>/cal/b%40x.ics</href><status>HTTP/1.1 404 Not Found</status>"
            "</response><sync-token>http://example/sync/7</sync-token></multistatus>";
        const t_multistatus m = read_multistatus(xml, 10);
        QCOMPARE(m.error, QString());
        QCOMPARE(m.responses.size(), std::size_t(2));
        QCOMPARE(m.responses[0].href, QStringLiteral("/cal/a.ics"));
        QCOMPARE(m.responses[0].etag, QStringLiteral("\"1\""));
        QCOMPARE(m.responses[0].calendar_data, QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR"));
        // The first response has two propstat blocks, 200 and then 404; the 404 for displayname
        // must not replace the status of the properties that were found.
        QCOMPARE(m.responses[0].status, 200);
        QCOMPARE(m.responses[1].status, 404);
        QCOMPARE(m.sync_token, QStringLiteral("http://example/sync/7"));
        QCOMPARE(canonical_path(QUrl("http://h/cal/"), m.responses[1].href),
                 std::string("/cal/b@x.ics"));
        QCOMPARE(canonical_path(QUrl("http://h/cal/"), "b@x.ics"), std::string("/cal/b@x.ics"));
        // A space cannot stand bare in a URL path, so its %20 stays.
        QCOMPARE(canonical_path(QUrl("http://h/cal/"), "/cal/a%20b.ics"),
                 std::string("/cal/a%20b.ics"));
    }

    void discovery_properties_are_read()
    {
        // The prefixes d: and c: replace the default namespace of the report above, so names have
        // to be matched by namespace and not by prefix.
        const QByteArray xml =
            "<d:multistatus xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
            "<d:response><d:href>/alice/</d:href><d:propstat><d:prop>"
            "<d:current-user-principal><d:href>/alice/</d:href></d:current-user-principal>"
            "<c:calendar-home-set><d:href>/alice/cals/</d:href></c:calendar-home-set>"
            "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
            "<d:response><d:href>/alice/cals/work/</d:href><d:propstat><d:prop>"
            "<d:resourcetype><d:collection/><c:calendar/></d:resourcetype>"
            "<d:displayname>Work</d:displayname><c:supported-calendar-component-set>"
            "<c:comp name=\"VEVENT\"/><c:comp name=\"VTODO\"/>"
            "</c:supported-calendar-component-set></d:prop>"
            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>";
        const t_multistatus m = read_multistatus(xml, 10);
        QCOMPARE(m.error, QString());
        QCOMPARE(m.responses[0].principal, QStringLiteral("/alice/"));
        QCOMPARE(m.responses[0].calendar_homes, QStringList{"/alice/cals/"});
        QVERIFY(m.responses[1].calendar && m.responses[1].collection);
        QCOMPARE(m.responses[1].components, (QStringList{"VEVENT", "VTODO"}));
        QCOMPARE(m.responses[1].display_name, QStringLiteral("Work"));
    }

    void bad_documents_give_a_reason_and_nothing_else_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut off") << QByteArray("<d:multistatus xmlns:d=\"DAV:\"><d:response>"
                                               "<d:href>/x</d:href>")
                                 << "not valid XML";
        // Expanded, b would be four times a, so 16 letters. The expected reason is the document
        // type itself, not anything the entities would produce.
        QTest::newRow("entities")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaa\">"
                          "<!ENTITY b \"&a;&a;&a;&a;\">]><d:multistatus xmlns:d=\"DAV:\">"
                          "<d:response><d:href>&b;</d:href></d:response></d:multistatus>")
            << "document type";
        QTest::newRow("an outside entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM "
                          "\"file:///etc/passwd\">]><d:multistatus xmlns:d=\"DAV:\">"
                          "<d:response><d:href>&x;</d:href></d:response></d:multistatus>")
            << "document type";
        // This is well-formed XML, so it has to be turned down for its root element and not as a
        // syntax error.
        QTest::newRow("not a multistatus")
            << QByteArray("<html><body>Login</body></html>") << "not a WebDAV multistatus";
        QTest::newRow("empty") << QByteArray() << "not valid XML";
        // Eleven responses against the limit of 10 that the body passes to read_multistatus.
        QByteArray many = "<d:multistatus xmlns:d=\"DAV:\">";
        for (int i = 0; i < 11; ++i)
            many += "<d:response><d:href>/x</d:href></d:response>";
        many += "</d:multistatus>";
        QTest::newRow("too many responses") << many << "too many events";
    }
    void bad_documents_give_a_reason_and_nothing_else()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, reason);
        const t_multistatus m = read_multistatus(xml, 10);
        QVERIFY2(m.error.contains(reason), qPrintable(m.error));
        // Over the limit, responses read before the stop may remain; with the other reasons none
        // may.
        QVERIFY(m.responses.empty() || reason == QLatin1String("too many events"));
        // An href holding aaaa would show an expanded entity, and one holding root would show text
        // taken from the outside file.
        for (const t_dav_response& r : m.responses)
            QVERIFY(!r.href.contains(QLatin1String("aaaa")) && !r.href.contains("root"));
    }

    void addresses_that_may_be_used_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allow_unencrypted");
        QTest::addColumn<bool>("usable");
        QTest::newRow("https") << "https://dav.example.org/cal/" << false << true;
        // Loopback rows need no permission for plain http, as the traffic stays on this machine.
        QTest::newRow("http to loopback") << "http://127.0.0.1:5232/cal/" << false << true;
        QTest::newRow("http to ::1") << "http://[::1]:5232/cal/" << false << true;
        QTest::newRow("http to localhost") << "http://localhost/cal/" << false << true;
        QTest::newRow("plain http elsewhere") << "http://dav.example.org/cal/" << false << false;
        QTest::newRow("plain http allowed") << "http://dav.example.org/cal/" << true << true;
        // The switch permits plain http, not other schemes.
        QTest::newRow("another scheme") << "ftp://dav.example.org/cal/" << true << false;
        QTest::newRow("no address") << "cal" << false << false;
    }
    void addresses_that_may_be_used()
    {
        QFETCH(QString, url);
        QFETCH(bool, allow_unencrypted);
        QFETCH(bool, usable);
        const t_caldav_http http({QUrl(url), "alice", "secret", allow_unencrypted});
        // An empty refusal means the address may be used.
        QCOMPARE(http.refusal().isEmpty(), usable);
        QVERIFY(!http.refusal().contains(QLatin1String("secret")));
    }

    void origins_compare_by_scheme_host_and_port()
    {
        // Host names ignore case and 443 is the default port of https, so both sides name one
        // origin.
        QVERIFY(same_origin(QUrl("https://a.example/x"), QUrl("https://A.example:443/y")));
        QVERIFY(!same_origin(QUrl("https://a.example/"), QUrl("http://a.example/")));
        QVERIFY(!same_origin(QUrl("https://a.example/"), QUrl("https://a.example:8443/")));
        QVERIFY(!same_origin(QUrl("https://a.example/"), QUrl("https://b.example/")));
        QVERIFY(is_loopback(QUrl("http://127.8.0.1/")));
        QVERIFY(!is_loopback(QUrl("http://128.0.0.1/")));
    }
};

QTEST_GUILESS_MAIN(caldav_xml_test)
#include "caldav_xml_test.moc"
