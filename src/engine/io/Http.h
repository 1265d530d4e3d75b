// Http: GET requests that return text, answered on the main thread in the events step of a later
// frame. The game holds the interface; the runtime's builder picks the real client (HttpCurl) or
// the scriptable stand-in (HttpFake) for tests and offline runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

struct HttpSettings {
    double connectTimeout = 10.0;             // seconds to set up the connection
    double totalTimeout = 30.0;               // seconds for the whole request, answer included
    size_t maxBodyBytes = 8 * 1024 * 1024;    // a longer answer is an error
    int maxRedirects = 5;
};

struct HttpResult {
    bool ok = false;      // an answer with a status below 400 and no network error
    long status = 0;      // the HTTP status, 0 when no answer came
    std::string body;     // the answer's text (only when ok)
    std::string error;    // why it failed: the network error, or the status line ("HTTP/1.1 404 Not Found")

    static HttpResult Success(std::string body, long status = 200);
    static HttpResult Failure(std::string error, long status = 0);
};

using HttpRequestId = uint64_t;  // 0 is never a request

class Http {
public:
    using Callback = std::function<void(const HttpResult&)>;

    virtual ~Http();

    // Starts a GET of an http or https address. The callback runs once, on the main thread in the
    // events step of a later frame, unless the owner (any engine object or component; null for
    // none) has been destroyed by then, in which case the request is dropped without a call.
    // A refused address is answered as a failure the same way.
    virtual HttpRequestId Get(std::string url, const Lifetime* owner, Callback done) = 0;
    // Drops a request: its callback never runs. False when it is not pending.
    virtual bool Cancel(HttpRequestId id) = 0;
    virtual size_t Pending() const = 0;

    // The client the game uses, set by whoever builds the runtime; null when none was set.
    static Http* Current();
    static void SetCurrent(Http* http);

    // True for "http://" or "https://" (any case) followed by a host, with no blank or control
    // character, at most 8192 characters long.
    static bool IsAllowedUrl(std::string_view url);
    // "https://host" of an address, for log lines: paths and queries may carry keys and are never logged.
    static std::string Origin(std::string_view url);
};

}  // namespace engine
