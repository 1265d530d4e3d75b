// Answers on a later frame: every stand-in delivers its answers through here, in the routine step
// of a later frame on the main thread, never on the stack of the call that asked.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace platform {

// Runs `answer` after `delaySeconds` of real time (unaffected by the time scale); 0, a negative or
// a non-finite delay answers on the next frame. Dropped when `owner` is destroyed first.
engine::TimedCall AnswerLater(const engine::Lifetime& owner, double delaySeconds,
                              std::function<void()> answer);

}  // namespace platform

namespace platform {

// Calls `call`; an exception it throws is reported to the runtime (as the frame loop would) so that
// the callers after it in the same answer are still answered.
void CallGuarded(const char* where, const std::function<void()>& call);

}  // namespace platform
