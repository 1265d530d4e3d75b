// NetworkTime: the current UTC time from a configured time address through the HTTP client, with
// the device clock as the answer whenever that fails (no address, no client, an error, a time-out
// or an answer that is no believable time).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/Http.h"
#include "engine/io/JsonFields.h"
#include "platform/Trace.h"
#include "platform/net/TimedGet.h"

namespace platform {

struct NetworkTimeSettings {
    // The time address. Its answer is a JSON object with "unixtime" (seconds since 1970, UTC) or
    // "unixTimeMs" (milliseconds), or a bare number of seconds. Empty: the device clock answers.
    std::string url;
    double timeoutSeconds = 5.0;  // real seconds
    DEEPVAULT_JSON_FIELDS(url, timeoutSeconds)
};

struct NetworkTimeResult {
    int64_t utcMs = 0;         // milliseconds since 1970-01-01 UTC
    bool fromNetwork = false;  // false: the device clock's reading
    std::string error;         // why the network time was not used
};

class NetworkTime : public engine::Lifetime {
public:
    using Callback = engine::Delegate<void(const NetworkTimeResult&)>;

    explicit NetworkTime(NetworkTimeSettings settings = {}, engine::Http* http = nullptr);
    NetworkTime(const NetworkTime&) = delete;
    NetworkTime& operator=(const NetworkTime&) = delete;

    // Answers `done` once on a later frame. Queries made while one runs share its request.
    void Query(Callback done);
    bool IsQuerying() const { return get_.IsRunning() || starting_; }

    const NetworkTimeSettings& Settings() const { return settings_; }
    const Trace& GetTrace() const { return trace_; }

    // The time an answer holds, in UTC milliseconds; nullopt (with the reason) for anything else,
    // including times before 2000 or after 2100.
    static std::optional<int64_t> ParseAnswer(std::string_view body, std::string* error = nullptr);

private:
    void Finish(std::optional<int64_t> networkMs, std::string error);

    NetworkTimeSettings settings_;
    std::vector<Callback> waiting_;
    TimedGet get_;
    bool starting_ = false;  // answering "no time address set" on the next frame
    Trace trace_;
};

}  // namespace platform
