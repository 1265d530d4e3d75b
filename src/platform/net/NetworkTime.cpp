// Network time with the device clock as the fallback.
#include "platform/net/NetworkTime.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/DeviceClock.h"
#include "engine/io/Json.h"
#include "platform/Later.h"

namespace platform {
namespace {

// Answers queries with a network time or, failing that, the device clock. Query parks the callback
// and starts at most one request at a time; ParseAnswer turns the body into milliseconds, and
// Finish builds a single result for everyone parked. With no address set the same path runs
// without a request, and starting_ takes the place of the running GET. These two bounds decide
// which times are believed.
constexpr double kEarliestSeconds = 946684800.0;  // 2000-01-01
constexpr double kLatestSeconds = 4102444800.0;   // 2100-01-01

}  // namespace

NetworkTime::NetworkTime(NetworkTimeSettings settings, engine::Http* http)
    : settings_(std::move(settings)), get_(http), trace_("networktime", "networktime.jsonl") {}

// Tries a bare number, then "unixtime", then "unixTimeMs", so an object with both numbers is read
// by its seconds. For example, 1700000000 gives 1700000000000, and {"unixTimeMs": 1700000000123}
// gives 1700000000123.
std::optional<int64_t> NetworkTime::ParseAnswer(std::string_view body, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<int64_t> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string parseError;
    std::optional<engine::Json> json = engine::ParseJson(body, &parseError);
    if (!json) return fail("the answer is not JSON: " + parseError);
    double seconds = 0;
    if (json->is_number()) {
        seconds = json->get<double>();
    } else if (json->is_object() && json->contains("unixtime") && (*json)["unixtime"].is_number()) {
        seconds = (*json)["unixtime"].get<double>();
    } else if (json->is_object() && json->contains("unixTimeMs") && (*json)["unixTimeMs"].is_number()) {
        seconds = (*json)["unixTimeMs"].get<double>() / 1000.0;
    } else {
        return fail("the answer holds no \"unixtime\" or \"unixTimeMs\" number");
    }
    // Also catches milliseconds sent where seconds belong: 1700000000000 is far above the upper
    // bound. The range keeps the product below well inside int64_t.
    if (!std::isfinite(seconds) || seconds < kEarliestSeconds || seconds > kLatestSeconds)
        return fail("the answer's time is out of range");
    // Rounded, since a millisecond value divided by 1000.0 may come back a fraction short, and
    // truncation would then lose a millisecond.
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

void NetworkTime::Query(Callback done) {
    engine::Json fields = engine::Json::object();
    if (!settings_.url.empty()) {
        fields["origin"] = engine::Http::Origin(settings_.url);
        fields["joined"] = IsQuerying();
    }
    trace_.Call("Query", fields);
    waiting_.push_back(std::move(done));
    if (IsQuerying()) return;
    if (settings_.url.empty()) {
        // Makes IsQuerying true until Finish, so queries made in the meantime join this answer
        // instead of scheduling their own.
        starting_ = true;
        AnswerLater(*this, 0, [this] { Finish(std::nullopt, "no time address set"); });
        return;
    }
    get_.Start(*this, settings_.url, settings_.timeoutSeconds, [this](const engine::HttpResult& result) {
        if (!result.ok) {
            Finish(std::nullopt, result.error.empty() ? "request failed" : result.error);
            return;
        }
        std::string error;
        std::optional<int64_t> ms = ParseAnswer(result.body, &error);
        Finish(ms, error);
    });
}

void NetworkTime::Finish(std::optional<int64_t> networkMs, std::string error) {
    // Cleared before the callbacks run, so one of them may start a new query.
    starting_ = false;
    NetworkTimeResult result;
    result.fromNetwork = networkMs.has_value();
    result.utcMs = networkMs ? *networkMs : engine::DeviceClock::Get().UtcNowMs();
    if (!networkMs) result.error = std::move(error);

    std::vector<Callback> callers = std::move(waiting_);
    waiting_.clear();
    engine::Json answer = engine::Json::object();
    answer["utcMs"] = result.utcMs;
    answer["fromNetwork"] = result.fromNetwork;
    if (!result.error.empty()) answer["error"] = result.error;
    answer["callers"] = callers.size();
    trace_.Answer("Time", answer);
    if (!result.fromNetwork && !settings_.url.empty())
        engine::Log::Warning("network time unavailable, using the device clock: " + result.error);
    for (Callback& caller : callers)
        CallGuarded("network time answer", [&] { caller(result); });
}

}  // namespace platform
