// One shared connectivity GET at a time, answered to every caller.
#include "platform/net/Connectivity.h"

#include "engine/base/Log.h"
#include "platform/Later.h"

namespace platform {

Connectivity::Connectivity(ConnectivitySettings settings, engine::Http* http)
    : settings_(std::move(settings)), http_(http), trace_("connectivity", "connectivity.jsonl") {}

Connectivity::~Connectivity() {
    timeout_.Cancel();
    if (request_ != 0 && requestClient_) requestClient_->Cancel(request_);
}

engine::Http* Connectivity::Client() const {
    return http_ ? http_ : engine::Http::Current();
}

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
    waiting_.push_back(std::move(done));
    if (!IsChecking()) Start();
}

void Connectivity::Start() {
    engine::Http* http = Client();
    if (!http) {
        starting_ = true;
        AnswerLater(*this, 0, [this] { Finish(false, "no HTTP client"); });
        return;
    }
    requestClient_ = http;
    request_ = http->Get(settings_.url, this, [this](const engine::HttpResult& result) {
        timeout_.Cancel();
        request_ = 0;
        Finish(result.ok, result.error);
    });
    timeout_ = AnswerLater(*this, settings_.timeoutSeconds, [this] {
        if (request_ != 0 && requestClient_) requestClient_->Cancel(request_);
        request_ = 0;
        Finish(false, "timed out");
    });
}

void Connectivity::Finish(bool online, const std::string& error) {
    starting_ = false;
    request_ = 0;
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
