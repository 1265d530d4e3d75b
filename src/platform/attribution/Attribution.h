// Attribution: the local stand-in of the install-attribution SDK: start with a completion, named
// events, purchase and ad-revenue records, and a deep-link handler that is registered and, with no
// install source to resolve links from, never called. Traced to "attribution.jsonl".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/JsonFields.h"
#include "platform/EventParameter.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"

namespace platform {

struct AttributionSettings {
    std::string devKey;  // never traced
    std::string appId;
    DEEPVAULT_JSON_FIELDS(devKey, appId)
};

struct DeepLink {
    std::string link;
    std::string passthrough;
    bool deferred = false;
};

// One paid advertisement's revenue as the attribution SDK takes it.
struct AdRevenueRecord {
    std::string platformName;  // the mediation's name as the attribution SDK expects it
    std::string currency = "USD";
    double revenue = 0;
    std::string adUnit;
    std::string network;
    std::string placement;
};

struct PurchaseRecord {
    std::string productId;
    double price = 0;
    std::string currency;
    std::string transactionId;
};

class Attribution : public engine::Lifetime {
public:
    explicit Attribution(AttributionSettings settings = {});
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    // Answers `done(ok, error)` on a later frame (an empty delegate is fine).
    void Start(engine::Delegate<void(bool ok, const std::string& error)> done = {});
    bool IsStarted() const { return started_; }
    void SetDeepLinkHandler(engine::Delegate<void(const DeepLink&)> handler);
    bool HasDeepLinkHandler() const { return static_cast<bool>(deepLinkHandler_); }

    // Events before the start are still recorded (the SDK queues them), marked as such.
    void TrackEvent(std::string_view name, const std::vector<EventParameter>& parameters = {});
    void TrackPurchase(const PurchaseRecord& purchase);
    void TrackAdRevenue(const AdRevenueRecord& record);

    OutcomeScript<>& StartScript() { return startScript_; }
    const Trace& GetTrace() const { return trace_; }

private:
    void Record(std::string_view call, engine::Json fields);

    AttributionSettings settings_;
    bool started_ = false;
    engine::Delegate<void(const DeepLink&)> deepLinkHandler_;
    OutcomeScript<> startScript_;
    Trace trace_;
};

}  // namespace platform
