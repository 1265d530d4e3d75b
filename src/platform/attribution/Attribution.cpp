// The attribution stand-in.
#include "platform/attribution/Attribution.h"

#include <cmath>

#include "engine/base/Log.h"
#include "platform/Later.h"

namespace platform {
namespace {

// Writes attribution calls to a trace. Start takes a scripted outcome and, unless that gives no
// answer, sets started_ later and calls back. The Track methods build their fields and pass them
// to Record, which marks what came before a successful start. Amounts go through Number, which
// turns NaN and infinity into null because JSON has no form for them.
engine::Json Number(double value) {
    return std::isfinite(value) ? engine::Json(value) : engine::Json(nullptr);
}

}  // namespace

Attribution::Attribution(AttributionSettings settings)
    : settings_(std::move(settings)), trace_("attribution", "attribution.jsonl") {}

void Attribution::Start(engine::Delegate<void(bool ok, const std::string& error)> done) {
    Outcome<> outcome = startScript_.Next();
    engine::Json fields = OutcomeFields(outcome);
    fields["hasKey"] = !settings_.devKey.empty();
    trace_.Call("Start", fields);
    // Without an answer started_ keeps its value and done is not called.
    if (!outcome.Answers()) return;
    AnswerLater(*this, outcome.delaySeconds, [this, done, outcome] {
        // A failure without a reason gets a default text, so an empty error always means success
        // in the tests below.
        std::string error = outcome.Fails() ? (outcome.reason.empty() ? "start failed" : outcome.reason) : "";
        // Set only on success and never cleared, so a later failed Start does not undo an earlier
        // good one.
        if (outcome.Succeeds()) started_ = true;
        engine::Json answer = engine::Json::object();
        answer["ok"] = outcome.Succeeds();
        if (!error.empty()) answer["error"] = error;
        trace_.Answer("Started", answer);
        if (!error.empty()) engine::Log::Warning("attribution: " + error);
        done(outcome.Succeeds(), error);
    });
}

void Attribution::SetDeepLinkHandler(engine::Delegate<void(const DeepLink&)> handler) {
    deepLinkHandler_ = std::move(handler);
    trace_.Call("SetDeepLinkHandler", {{"registered", static_cast<bool>(deepLinkHandler_)}});
}

void Attribution::Record(std::string_view call, engine::Json fields) {
    // The flag changes when the answer arrives, not when Start is called, so an event tracked
    // right after Start is still marked as queued.
    if (!started_) fields["queued"] = true;
    trace_.Call(call, fields);
}

void Attribution::TrackEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    if (name.empty()) {
        engine::Log::Warning("attribution: an event without a name is not tracked");
        return;
    }
    engine::Json fields = engine::Json::object();
    fields["name"] = std::string(name);
    fields["params"] = ToJson(parameters);
    Record("TrackEvent", std::move(fields));
}

void Attribution::TrackPurchase(const PurchaseRecord& purchase) {
    engine::Json fields = engine::Json::object();
    fields["product"] = purchase.productId;
    // A price that is not finite becomes null, and the rest of the purchase is still recorded.
    fields["price"] = Number(purchase.price);
    fields["currency"] = purchase.currency;
    fields["transactionId"] = purchase.transactionId;
    Record("TrackPurchase", std::move(fields));
}

void Attribution::TrackAdRevenue(const AdRevenueRecord& record) {
    engine::Json fields = engine::Json::object();
    fields["mediation"] = record.platformName;
    fields["currency"] = record.currency;
    fields["revenue"] = Number(record.revenue);
    fields["unit"] = record.adUnit;
    fields["network"] = record.network;
    fields["placement"] = record.placement;
    Record("TrackAdRevenue", std::move(fields));
}

}  // namespace platform
