// The calendar collection of the account as the sync's seam (t_sync_server) in CalDAV terms:
// changes by sync-collection (RFC 6578) where the server keeps sync tokens, else by a
// calendar-query of every event's ETag; events fetched by calendar-multiget in batches;
// written by PUT with If-None-Match: * or If-Match, removed by DELETE with If-Match. An
// answer that is not the expected one ends the sync with its reason.
#pragma once

#include "app/sync/t_caldav_http.h"
#include "messages/t_sync_server.h"

class t_caldav_server : public t_sync_server
{
public:
    static constexpr int batch = 200; // events per calendar-multiget

    explicit t_caldav_server(t_caldav_http& http);

    std::string collection_path() override;
    t_sync_listing list(const std::string& token) override;
    t_sync_fetch fetch(const std::vector<std::string>& hrefs) override;
    t_sync_answer put(const std::string& href, const std::string& body,
                      const std::string& if_match) override;
    t_sync_answer remove(const std::string& href, const std::string& if_match) override;

private:
    t_sync_listing list_by_query();
    QUrl url_of(const std::string& href) const;

    t_caldav_http& http_;
    QUrl collection_;
    bool tokens_unsupported_ = false;
};

// An href of the server's as a path in one spelling (decoded, then percent-encoded again
// wherever a path needs it), so that the server's and the program's spellings compare.
std::string canonical_path(const QUrl& base, const QString& href);
