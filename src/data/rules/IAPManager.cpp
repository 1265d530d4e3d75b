// The store port: its default answers while no store service is installed.
#include "data/rules/IAPManager.h"

#include <utility>

#include "foundation/LogEx.h"
#include "foundation/Port.h"

void IAPManager::Default::OnProductPurchase(const std::string& inappKey, PurchaseCall onResult) {
    LogEx::E(Log::to, "store purchase of {0} not started: the store service is not built yet", inappKey);
    onResult(PurchaseAnswer{eResult::Failure, inappKey});
}

IAPManager& IAPManager::In() {
    return Port<IAPManager>::In();
}

void IAPManager::Install(std::shared_ptr<IAPManager> service) {
    Port<IAPManager>::Install(std::move(service));
}
