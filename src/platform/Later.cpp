// Deferred answers on real time.
#include "platform/Later.h"

#include <cmath>

#include "engine/core/Runtime.h"

namespace platform {

// Schedules answers as timed calls tied to their owner, and runs callbacks so that one that throws
// need not cut off the next.
engine::TimedCall AnswerLater(const engine::Lifetime& owner, double delaySeconds,
                              std::function<void()> answer) {
    // NaN < 0 is false, so only the finite test catches NaN.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    return engine::TimedCall::Schedule(&owner, delaySeconds, true, std::move(answer));
}

}  // namespace platform

namespace platform {

void CallGuarded(const char* where, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        if (auto* runtime = engine::Runtime::Instance()) {
            runtime->ReportException(where, std::current_exception());
        } else {
            // With no runtime to report to, the exception reaches the caller.
            throw;
        }
    }
}

}  // namespace platform
