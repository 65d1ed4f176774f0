// The calendar collection as the sync sees it: the seam between the sync's rules and the
// network. The program's adapter speaks CalDAV over HTTP; tests put a collection in memory.
// Each call blocks until it has an answer or gives up.
#pragma once

#include <string>
#include <vector>

struct t_sync_listed
{
    std::string href;
    std::string etag;
    bool removed = false;
};

struct t_sync_listing
{
    std::string error;        // empty, or why the collection could not be listed
    bool unreachable = false; // the error is that the server could not be reached
    // Every event of the collection (removals then are all that is not listed), or only
    // those changed since the token.
    bool complete = false;
    std::string token; // to hand in next time; empty when the server keeps none
    std::vector<t_sync_listed> events;
};

struct t_sync_fetched
{
    std::string href;
    std::string etag;
    std::string body;
};

struct t_sync_fetch
{
    std::string error;
    bool unreachable = false;
    std::vector<t_sync_fetched> events; // an event asked for and missing here is gone
};

enum class t_sync_status
{
    done,
    conflict, // 412: the event is not as the sync last saw it
    gone,     // 404: the event is not there
    failed,   // anything else: the sync stops
};

struct t_sync_answer
{
    t_sync_status status = t_sync_status::failed;
    std::string etag; // done: the event's new ETag when the server gave one
    std::string error;
    bool unreachable = false; // failed: the server could not be reached
};

class t_sync_server
{
public:
    virtual ~t_sync_server() = default;
    // The collection's path on the server, ending in "/".
    virtual std::string collection_path() = 0;
    // The events changed since token, or all of them when token is empty or the server no
    // longer knows it.
    virtual t_sync_listing list(const std::string& token) = 0;
    virtual t_sync_fetch fetch(const std::vector<std::string>& hrefs) = 0;
    // Writes an event: over the one of ETag if_match, or as a new one when if_match is empty.
    virtual t_sync_answer put(const std::string& href, const std::string& body,
                              const std::string& if_match) = 0;
    virtual t_sync_answer remove(const std::string& href, const std::string& if_match) = 0;
};
