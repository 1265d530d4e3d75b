// The social SDK stand-in.
#include "platform/social/SocialSdk.h"

#include <cmath>

#include "engine/base/Log.h"
#include "platform/Later.h"

namespace platform {

// Holds back app events until a scripted initialisation has succeeded, then writes them to the
// trace. Init takes an outcome from its script and sets initialized_ when a success comes due. The
// other calls ask Refused first and go on only when it returns false.
SocialSdk::SocialSdk(SocialSettings settings)
    : settings_(std::move(settings)), trace_("social", "social.jsonl") {}

void SocialSdk::Init(engine::Delegate<void()> done) {
    // A repeated Init after success uses up no scripted outcome and still answers on a later
    // frame.
    if (initialized_) {
        trace_.Call("Init", {{"detail", "already initialised"}});
        AnswerLater(*this, 0, [this, done] {
            trace_.Answer("InitDone", {{"initialized", true}});
            done();
        });
        return;
    }
    Outcome<> outcome = initScript_.Next();
    trace_.Call("Init", OutcomeFields(outcome));
    if (!outcome.Answers()) return;
    AnswerLater(*this, outcome.delaySeconds, [this, done, outcome] {
        // Set on success but not cleared on failure: if two Inits overlap and the second fails,
        // the SDK stays initialised and that answer carries both true and the reason.
        if (outcome.Succeeds()) initialized_ = true;
        engine::Json answer = engine::Json::object();
        answer["initialized"] = initialized_;
        if (outcome.Fails()) answer["reason"] = outcome.reason;
        trace_.Answer("InitDone", answer);
        done();
    });
}

// True means the caller must stop: the call has been traced here, with "refused" added to the
// fields already filled in. LogAppEvent sets the name beforehand, so a refused event is traced
// with it.
bool SocialSdk::Refused(std::string_view call, engine::Json& fields) {
    if (initialized_) return false;
    fields["refused"] = "not initialised";
    trace_.Call(call, fields);
    engine::Log::Warning("social SDK: " + std::string(call) + " before initialisation is ignored");
    return true;
}

void SocialSdk::ActivateApp() {
    engine::Json fields = engine::Json::object();
    if (Refused("ActivateApp", fields)) return;
    trace_.Call("ActivateApp", fields);
}

void SocialSdk::LogAppEvent(std::string_view name, std::optional<double> value,
                            const std::vector<EventParameter>& parameters) {
    engine::Json fields = engine::Json::object();
    fields["name"] = std::string(name);
    if (Refused("LogAppEvent", fields)) return;
    if (name.empty()) {
        engine::Log::Warning("social SDK: an app event without a name is not logged");
        return;
    }
    if (value && std::isfinite(*value)) fields["value"] = *value;
    fields["params"] = ToJson(parameters);
    trace_.Call("LogAppEvent", fields);
}

void SocialSdk::LogPurchase(double amount, std::string_view currency,
                            const std::vector<EventParameter>& parameters) {
    engine::Json fields = engine::Json::object();
    if (Refused("LogPurchase", fields)) return;
    // JSON has no NaN or infinity, so such an amount is traced as null; LogAppEvent leaves such a
    // value out.
    fields["amount"] = std::isfinite(amount) ? engine::Json(amount) : engine::Json(nullptr);
    fields["currency"] = std::string(currency);
    fields["params"] = ToJson(parameters);
    trace_.Call("LogPurchase", fields);
}

}  // namespace platform
