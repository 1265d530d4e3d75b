// LinkOpener: opens outside links (web pages and mail) with the desktop's opener. Only http, https
// and mailto links are let through; the runtime's builder installs the desktop opener for a window
// and the recorder for headless runs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class LinkResult {
    Opened,    // handed to the desktop opener
    Recorded,  // headless: noted, nothing opened
    Refused,   // not an allowed link
    Failed,    // the opener could not be started
};

const char* ToString(LinkResult result);

class LinkOpener {
public:
    virtual ~LinkOpener();

    // Opens the link when IsAllowed says so; never blocks on the opener.
    virtual LinkResult Open(const std::string& url) = 0;

    // "http://" or "https://" with a host, or "mailto:" with an address (schemes in any case);
    // no blank, control character or non-ASCII byte (links come escaped); at most 8192 characters.
    static bool IsAllowed(std::string_view url);
    // The scheme and host of a link for log lines ("https://example.com", "mailto:"): queries and
    // mail bodies carry device details and are never logged.
    static std::string Summary(std::string_view url);

    // The opener the game uses, set by whoever builds the runtime; null when none was set.
    static LinkOpener* Current();
    static void SetCurrent(LinkOpener* opener);
};

}  // namespace engine
