// The timeline of a tween: delay, passes, yoyo turns, and the callbacks on the way.
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Runtime.h"

namespace engine::detail {
namespace {
// Frame times summed up drift a little: 60 steps of 1/60 s must make one second.
constexpr double kTimeSlack = 1e-7;
}  // namespace

double TweenCore::Span() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return delay + std::max(0.0, duration) * std::max(1, loops);
}

float TweenCore::EaseProgress(float t) const {
    if (curve && !curve->Empty()) {
        // A curve is read over its own time range, whatever units it was authored in.
        const float from = curve->StartTime();
        const float to = curve->EndTime();
        return curve->Evaluate(from + (to - from) * t);
    }
    return Eases::Evaluate(ease, t, easeParams);
}

float TweenCore::PassProgress(int loop, double fraction) const {
    const bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    const double t = backward ? 1.0 - fraction : fraction;
    return EaseProgress(static_cast<float>(t));
}

bool TweenCore::Goto(double newPosition, bool callbacks) {
    if (lifeState == TweenLife::Killed) return false;
    const double previous = position;
    position = std::max(0.0, newPosition);
    if (position + kTimeSlack < delay) {
        // Back into the delay (a sequence playing backwards): show the start values.
        if (started && previous >= delay) {
            RewindValues();
            completedLoops = 0;
        }
        atEnd = false;
        return false;
    }
    if (!started) {
        started = true;
        Startup();
        if (lifeState == TweenLife::Killed) return false;
        if (callbacks) Fire(onStart);
        if (lifeState == TweenLife::Killed) return false;
    }

    const double local = std::max(0.0, position - delay);
    int loop = 0;
    double fraction = 1.0;
    bool end = false;
    const int passes = std::max(1, loops);
    if (duration <= 0.0) {
        // Nothing to play: it is at its end at once (endless loops of nothing would never end).
        loop = Endless() ? 0 : passes - 1;
        end = true;
    } else {
        if (!Endless() && local + kTimeSlack >= duration * passes) {
            loop = passes - 1;
            end = true;
        } else {
            loop = static_cast<int>(std::floor((local + kTimeSlack) / duration));
            fraction = std::clamp(local / duration - loop, 0.0, 1.0);
        }
    }
    const int finished = end ? (Endless() ? 1 : passes) : loop;

    Render(loop, fraction, callbacks);
    if (lifeState == TweenLife::Killed) return false;
    if (callbacks) Fire(onUpdate);
    if (lifeState == TweenLife::Killed) return false;
    if (finished < completedLoops) completedLoops = finished;
    while (completedLoops < finished) {
        ++completedLoops;
        if (callbacks) Fire(onStepComplete);
        if (lifeState == TweenLife::Killed) return false;
    }
    const bool reached = end && !atEnd;
    atEnd = end;
    return reached;
}

void TweenCore::GotoEnd(bool callbacks) {
    if (lifeState == TweenLife::Killed) return;
    if (!Endless() || duration <= 0.0) {
        Goto(Span(), callbacks);
        return;
    }
    if (!started) {
        started = true;
        Startup();
        if (lifeState == TweenLife::Killed) return;
        if (callbacks) Fire(onStart);
        if (lifeState == TweenLife::Killed) return;
    }
    // Endless: the end of the pass it is in.
    const double local = std::max(0.0, position - delay);
    const int loop = static_cast<int>(std::floor(local / duration));
    position = delay + (loop + 1) * duration;
    Render(loop, 1.0, callbacks);
    if (lifeState == TweenLife::Killed) return;
    if (callbacks) Fire(onUpdate);
    atEnd = true;
}

void TweenCore::Rewind() {
    if (started) RewindValues();
    position = 0;
    completedLoops = 0;
    complete = false;
    atEnd = false;
}

void TweenCore::Fire(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace or drop the tween's own function while it runs.
    std::function<void()> call = callback;
    try {
        call();
    } catch (...) {
        if (Runtime* runtime = Runtime::Instance())
            runtime->ReportException("tween callback", std::current_exception());
    }
}

void TweenCore::Release() {
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    curve.reset();
    life = nullptr;
}

}  // namespace engine::detail
