// The connection check over the platform's connectivity stand-in.
#include "services/ConnectivityChecker.h"

#include <memory>
#include <utility>

#include "foundation/LogEx.h"
#include "platform/Later.h"
#include "platform/PlatformServices.h"

// Answers whether the network can be reached, sharing one platform check among all who ask while
// it runs. Check queues the caller and starts a request only if none is open, and Finish hands the
// result to the whole queue.
void ConnectivityChecker::Install() {
    InternetChecker::Install(std::make_shared<ConnectivityChecker>());
}

void ConnectivityChecker::Check(ResultCall onResult) {
    // The caller is queued before the early return, which is how a request that is already running
    // also answers it.
    waiting_.push_back(std::move(onResult));
    if (isChecking) return;
    isChecking = true;
    platform::PlatformServices* services = platform::PlatformServices::Current();
    if (services == nullptr) {
        LogEx::W(Log::to, "the network is taken as unreachable: no platform services to check it with");
        platform::AnswerLater(*this, 0, [this] { Finish(false); });
        return;
    }
    services->GetConnectivity().Check(
        platform::Connectivity::Callback(*this, [this](bool online) { Finish(online); }));
}

void ConnectivityChecker::Finish(bool online) {
    isChecking = false;
    // The flag is cleared and the queue moved out before the answers go out. A caller that calls
    // Check again from its answer thus starts a new check and joins a fresh queue, not the one
    // being walked.
    std::vector<ResultCall> callers = std::move(waiting_);
    waiting_.clear();
    for (ResultCall& caller : callers)
        platform::CallGuarded("the connection check's answer", [&] { caller(online); });
}
