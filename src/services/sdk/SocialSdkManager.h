// SocialSdkManager: the game's wrapper of the social SDK (over platform::SocialSdk): initialise with
// a completion, app activation at start and on each return from a pause, and named app events.
#pragma once

#include <string>

#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"
#include "platform/store/StoreTypes.h"

class SocialSdkManager : public Velmora::MonoSingletonWithCreateDontDestory<SocialSdkManager> {
public:
    // Initialises the SDK, or runs the init answer at once when it already is.
    void Initialize();
    // Activation when the SDK is initialised, else a new initialisation; going into a pause does nothing.
    void OnPause(bool paused) override;

    void SendEvent(const std::string& name);

    // Called by nothing in the game.
    bool IsReady() const { return isReady; }
    // A purchase at the product's price and currency, with "PurchaseID" and "PackageName".
    void SendIAPEvent(const platform::Product& product);

    bool isReady = false;

private:
    void InitCallback();
};
