// The connection-check port: its default answers while no check is installed.
#include "data/rules/InternetChecker.h"

#include <utility>

#include "foundation/LogEx.h"
#include "foundation/Port.h"

void InternetChecker::Default::Check(ResultCall onResult) {
    LogEx::E(Log::to, "the network is taken as unreachable: the connection check is not installed in this run");
    onResult(false);
}

InternetChecker& InternetChecker::In() {
    return Port<InternetChecker>::In();
}

void InternetChecker::Install(std::shared_ptr<InternetChecker> service) {
    Port<InternetChecker>::Install(std::move(service));
}
