// The installed connection check, and the stand-in that answers while none is installed.
#include "data/rules/InternetChecker.h"

#include <utility>

#include "foundation/LogEx.h"

namespace {

class MissingChecker final : public InternetChecker {
public:
    void Check(ResultCall onResult) override {
        LogEx::E(Log::to, "the network is taken as unreachable: the connection check is not installed yet");
        onResult(false);
    }
};

std::shared_ptr<InternetChecker>& Installed() {
    static std::shared_ptr<InternetChecker> service;
    return service;
}

}  // namespace

InternetChecker& InternetChecker::In() {
    static MissingChecker missing;
    InternetChecker* service = Installed().get();
    return service != nullptr ? *service : missing;
}

void InternetChecker::Install(std::shared_ptr<InternetChecker> service) {
    Installed() = std::move(service);
}
