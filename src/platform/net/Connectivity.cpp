// One shared connectivity GET at a time, answered to every caller.
#include "platform/net/Connectivity.h"

#include "engine/base/Log.h"
#include "platform/Later.h"

namespace platform {

// Answers a Check by one of three routes: the forced value, online when no address is set, or a
// GET whose callers wait together. The first two are scheduled through AnswerLater and leave the
// waiting list alone. The third parks the callback and ends in Finish, which answers everyone
// parked.
Connectivity::Connectivity(ConnectivitySettings settings, engine::Http* http)
    : settings_(std::move(settings)), get_(http), trace_("connectivity", "connectivity.jsonl") {}

void Connectivity::SetForced(std::optional<bool> online) {
    forced_ = online;
    engine::Json fields = engine::Json::object();
    fields["forced"] = online ? engine::Json(*online) : engine::Json(nullptr);
    trace_.Call("SetForced", fields);
}

void Connectivity::Check(Callback done) {
    engine::Json fields = engine::Json::object();
    if (forced_) {
        fields["forced"] = *forced_;
        trace_.Call("Check", fields);
        // Copied now, so a later SetForced does not change an answer already scheduled.
        bool online = *forced_;
        AnswerLater(*this, 0, [this, online, done] {
            engine::Json answer = engine::Json::object();
            answer["online"] = online;
            answer["forced"] = true;
            trace_.Answer("Checked", answer);
            done(online);
        });
        return;
    }
    if (settings_.url.empty()) {
        trace_.Call("Check", fields);
        AnswerLater(*this, 0, [this, done] {
            engine::Json answer = engine::Json::object();
            answer["online"] = true;
            answer["detail"] = "no address set: counted as online";
            trace_.Answer("Checked", answer);
            done(true);
        });
        return;
    }
    fields["origin"] = engine::Http::Origin(settings_.url);
    fields["joined"] = IsChecking();
    trace_.Call("Check", fields);
    // Queued before the running check: a caller that joins still gets its answer, and only the
    // first one starts a GET.
    waiting_.push_back(std::move(done));
    if (IsChecking()) return;
    get_.Start(*this, settings_.url, settings_.timeoutSeconds,
               [this](const engine::HttpResult& result) { Finish(result.ok, result.error); });
}

void Connectivity::Finish(bool online, const std::string& error) {
    // The list is emptied before anyone is called, so a callback that calls Check again queues for
    // a new GET instead of growing the list being walked.
    std::vector<Callback> callers = std::move(waiting_);
    waiting_.clear();
    engine::Json answer = engine::Json::object();
    answer["online"] = online;
    if (!error.empty()) answer["error"] = error;
    answer["callers"] = callers.size();
    trace_.Answer("Checked", answer);
    if (!online) engine::Log::Info("connectivity check: offline (" + error + ")");
    for (Callback& caller : callers)
        CallGuarded("connectivity answer", [&] { caller(online); });
}

}  // namespace platform
