// SocialSdk: the local stand-in of the social SDK: initialise with a completion, app activation,
// app events and purchase events, all traced to "social.jsonl".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/JsonFields.h"
#include "platform/EventParameter.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"

namespace platform {

struct SocialSettings {
    std::string appId;        // accepted and never needed locally
    std::string clientToken;  // never traced
    DEEPVAULT_JSON_FIELDS(appId, clientToken)
};

class SocialSdk : public engine::Lifetime {
public:
    explicit SocialSdk(SocialSettings settings = {});
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool IsInitialized() const { return initialized_; }
    // Answers `done` on a later frame, also when initialisation failed: the caller asks
    // IsInitialized, as with the real SDK. A failure may be retried.
    void Init(engine::Delegate<void()> done);
    // Each of these is refused (with a warning) before initialisation.
    void ActivateApp();
    void LogAppEvent(std::string_view name, std::optional<double> value = std::nullopt,
                     const std::vector<EventParameter>& parameters = {});
    void LogPurchase(double amount, std::string_view currency,
                     const std::vector<EventParameter>& parameters = {});

    OutcomeScript<>& InitScript() { return initScript_; }
    const Trace& GetTrace() const { return trace_; }

private:
    bool Refused(std::string_view call, engine::Json& fields);

    SocialSettings settings_;
    bool initialized_ = false;
    OutcomeScript<> initScript_;
    Trace trace_;
};

}  // namespace platform
