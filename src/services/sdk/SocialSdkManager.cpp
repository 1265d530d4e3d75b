// The social wrapper: initialisation, activation and app events.
#include "services/sdk/SocialSdkManager.h"

#include "foundation/LogEx.h"
#include "platform/EventParameter.h"
#include "platform/PlatformServices.h"

namespace {

// Forwards initialisation, activation, app events and purchases to the platform's social service,
// which is looked up again on each call, so no pointer to it is held between calls. Initialize
// always ends in InitCallback, at once or when the SDK answers, and only there is isReady set.
// Events and purchases are passed on without asking whether the SDK is initialised.
constexpr const char* kPackageName = "deepvault";

// Returns null after a warning that names the call; each caller then returns without doing
// anything.
platform::SocialSdk* SocialStandIn(const char* call) {
    platform::PlatformServices* services = platform::PlatformServices::Current();
    if (services == nullptr) {
        LogEx::W(Log::EventLog, "SocialSdkManager.{0}: no platform services", call);
        return nullptr;
    }
    return &services->Social();
}

}  // namespace

void SocialSdkManager::Initialize() {
    LogEx::I(Log::EventLog, "SocialSdkManager.Initialize");
    platform::SocialSdk* sdk = SocialStandIn("Initialize");
    if (sdk == nullptr) return;
    if (sdk->IsInitialized()) {
        InitCallback();
        return;
    }
    sdk->Init(engine::Delegate<void()>(*this, [this] { InitCallback(); }));
}

void SocialSdkManager::InitCallback() {
    platform::SocialSdk* sdk = SocialStandIn("Initialize");
    if (sdk == nullptr) return;
    // The answer also arrives here when initialisation failed, so the SDK is asked again before
    // isReady is set and the app activated.
    if (!sdk->IsInitialized()) {
        LogEx::I(Log::EventLog, "Failed to Initialize the social SDK");
        return;
    }
    isReady = true;
    sdk->ActivateApp();
}

void SocialSdkManager::OnPause(bool paused) {
    if (paused) return;
    platform::SocialSdk* sdk = SocialStandIn("OnPause");
    if (sdk == nullptr) return;
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
    } else {
        // A start that did not succeed is tried again on each return from a pause; activation then
        // comes from InitCallback.
        sdk->Init(engine::Delegate<void()>(*this, [this] { InitCallback(); }));
    }
}

void SocialSdkManager::SendEvent(const std::string& name) {
    if (platform::SocialSdk* sdk = SocialStandIn("SendEvent")) sdk->LogAppEvent(name);
}

void SocialSdkManager::SendIAPEvent(const platform::Product& product) {
    platform::SocialSdk* sdk = SocialStandIn("SendIAPEvent");
    if (sdk == nullptr) return;
    sdk->LogPurchase(product.details.price, product.details.currencyCode,
                     {platform::EventParameter::Text("PurchaseID", product.definition.id),
                      platform::EventParameter::Text("PackageName", kPackageName)});
}
