// The installed store service, and the stand-in that answers while none is installed.
#include "data/rules/IAPManager.h"

#include <utility>

#include "foundation/LogEx.h"

namespace {

class MissingStore final : public IAPManager {
public:
    void OnProductPurchase(const std::string& inappKey, PurchaseCall onResult) override {
        LogEx::E(Log::to, "store purchase of {0} not started: the store service is not installed yet",
                 inappKey);
        onResult(PurchaseAnswer{eResult::Failure, inappKey});
    }
};

std::shared_ptr<IAPManager>& Installed() {
    static std::shared_ptr<IAPManager> service;
    return service;
}

}  // namespace

IAPManager& IAPManager::In() {
    static MissingStore missing;
    IAPManager* service = Installed().get();
    return service != nullptr ? *service : missing;
}

void IAPManager::Install(std::shared_ptr<IAPManager> service) {
    Installed() = std::move(service);
}
