// The attribution wrapper: start, deep links, events and ad revenue.
#include "services/sdk/AttributionSdkManager.h"

#include "foundation/LogEx.h"
#include "platform/PlatformServices.h"

namespace {

// Passes the game's events, ad revenue and purchases to the attribution SDK and logs the deep
// links it receives. Each call looks up the platform services afresh, and without them it logs a
// warning naming the call and sends nothing. Initialize starts the SDK and registers the link
// handler; the sending methods do not check that it has run.
platform::PlatformServices* AttributionServices(const char* call) {
    platform::PlatformServices* services = platform::PlatformServices::Current();
    if (services == nullptr) LogEx::W(Log::EventLog, "AttributionSdkManager.{0}: no platform services", call);
    return services;
}

}  // namespace

void AttributionSdkManager::Initialize() {
    platform::PlatformServices* services = AttributionServices("Initialize");
    if (services == nullptr) return;
    platform::Attribution& sdk = services->GetAttribution();
    sdk.Start();
    sdk.SetDeepLinkHandler(engine::Delegate<void(const platform::DeepLink&)>(
        *this, [this](const platform::DeepLink& link) { OnDeepLink(link); }));
}

void AttributionSdkManager::OnDeepLink(const platform::DeepLink& link) {
    // The link is only logged; nothing in the game is opened or changed by it.
    LogEx::I(Log::EventLog, "Deep link: {0}", link.link);
    LogEx::I(Log::EventLog, "Passthrough: {0}", link.passthrough);
    LogEx::I(Log::EventLog, "Deferred: {0}", link.deferred);
}

void AttributionSdkManager::SendEvent(const std::string& name) {
    // Logged before the services are looked up, so an event that cannot be sent still leaves its
    // name in the log.
    LogEx::I(Log::EventLog, "AttributionSdkManager.SendEvent {0}", name);
    if (platform::PlatformServices* services = AttributionServices("SendEvent"))
        services->GetAttribution().TrackEvent(name);
}

void AttributionSdkManager::AdRevenueAttribution(const std::string& adUnit,
                                                 const std::optional<platform::AdRecord>& adInfo) {
    // Without a record there is no network or placement to report, so it returns before the lookup
    // and logs no warning.
    if (!adInfo) return;
    platform::PlatformServices* services = AttributionServices("AdRevenueAttribution");
    if (services == nullptr) return;
    platform::AdRevenueRecord record;
    record.platformName = kMediationPlatform;
    record.currency = "USD";
    // The amount comes from the mediation SDK's figure for adUnit, while the unit, network and
    // placement come from the kept record. If the SDK gives 0.02 for the unit, 0.02 is reported as
    // USD, with no conversion.
    record.revenue = services->Ads().UnitRevenue(adUnit);
    record.adUnit = adInfo->unitId;
    record.network = adInfo->network;
    record.placement = adInfo->placement;
    services->GetAttribution().TrackAdRevenue(record);
    LogEx::I(Log::EventLog, "ad revenue: unit {0} revenue {1} placement {2}", record.adUnit, record.revenue,
             record.placement);
}

void AttributionSdkManager::SendIAPEvent(const platform::Product& product) {
    platform::PlatformServices* services = AttributionServices("SendIAPEvent");
    if (services == nullptr) return;
    platform::PurchaseRecord purchase;
    // The id comes from the product's definition, but price and currency come from its store
    // details, so the amount is sent in the store's own currency and not in a fixed one as for
    // ads.
    purchase.productId = product.definition.id;
    purchase.price = product.details.price;
    purchase.currency = product.details.currencyCode;
    services->GetAttribution().TrackPurchase(purchase);
}
