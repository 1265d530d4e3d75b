// Fixed and real frame clocks.
#include "engine/core/FrameClock.h"

#include <thread>

namespace engine {

// Two ways to time a frame: the fixed clock adds any pending stall to its step once, while the
// steady clock measures from the previous Advance, or from construction at first, and EndFrame
// sleeps until the budget counted from that Advance is spent.
double FixedFrameClock::Advance() {
    double length = step_ + stall_;
    stall_ = 0;
    real_ += length;
    return length;
}

// A target of 0 or less falls back to 60 fps.
SteadyFrameClock::SteadyFrameClock(int targetFps)
    : start_(Clock::now()),
      last_(start_),
      budget_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (targetFps > 0 ? targetFps : 60)))),
      frameStart_(start_) {}

double SteadyFrameClock::Advance() {
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    frameStart_ = now;
    return seconds;
}

double SteadyFrameClock::RealSinceStart() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
}

void SteadyFrameClock::EndFrame() {
    Clock::time_point due = frameStart_ + budget_;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

}  // namespace engine
