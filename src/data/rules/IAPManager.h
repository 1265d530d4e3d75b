// IAPManager: the store as the game's rules reach it, on Port<IAPManager>. The store wrapper of the
// platform services installs the real service at start-up; until then the default logs every
// purchase as unavailable and fails it. The wrapper's restore path calls Logic_Shop::OnRestoreProduct for
// each owned product.
#pragma once

#include <memory>
#include <string>

#include "data/rules/eResult.h"
#include "engine/core/Event.h"

class IAPManager {
public:
    // The store's answer to one purchase.
    struct PurchaseAnswer {
        eResult result = eResult::Failure;
        std::string inappKey;  // the store key of the product the store delivered (Success)
    };
    using PurchaseCall = engine::Delegate<void(const PurchaseAnswer&)>;

    virtual ~IAPManager() = default;

    // The port's default: fails every purchase at once.
    class Default;

    // The installed service, or the default.
    static IAPManager& In();
    // The service reached from now on in this run; null puts the default back.
    static void Install(std::shared_ptr<IAPManager> service);

    // Buys the store product of that key and answers onResult once, later on the main thread:
    // Success with the product the store delivered, or Failure when the purchase failed or was
    // cancelled, or the store was not initialised (the service then starts its initialisation).
    // The service confirms the transaction to the store only after onResult has returned, by
    // which time the product is credited and saved.
    virtual void OnProductPurchase(const std::string& inappKey, PurchaseCall onResult) = 0;

protected:
    IAPManager() = default;
    IAPManager(const IAPManager&) = default;
    IAPManager& operator=(const IAPManager&) = default;
};

class IAPManager::Default final : public IAPManager {
public:
    void OnProductPurchase(const std::string& inappKey, PurchaseCall onResult) override;
};
