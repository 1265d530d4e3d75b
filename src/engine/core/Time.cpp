// Static reads of the current runtime's clocks.
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

// Forwards each read to the clocks of whichever runtime is current at the call and keeps no state
// here; SetScale is the one write. Deltas and scale narrow from double to float.
float Time::Delta() { return static_cast<float>(State().delta); }
float Time::UnscaledDelta() { return static_cast<float>(State().unscaledDelta); }
double Time::Elapsed() { return State().elapsed; }
double Time::UnscaledElapsed() { return State().unscaledElapsed; }
double Time::RealSinceStartup() { return State().real; }
float Time::Scale() { return static_cast<float>(State().scale); }

void Time::SetScale(float scale) {
    // A refused value leaves the previous scale in force.
    if (scale < 0.0f) return;
    Runtime::Current().TimeData().scale = scale;
}

int64_t Time::Frame() { return State().frame; }

const TimeState& Time::State() { return Runtime::Current().TimeData(); }

}  // namespace engine
