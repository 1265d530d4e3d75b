// Animator playback: states, transitions, clip sampling and named events.
#include "engine/render/animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/animator/AnimatorSystem.h"

namespace engine {
namespace {
// Frame times summed up drift a little: 60 steps of 1/60 s must reach one second.
constexpr double kSlack = 1e-6;
// Bounds the loop in FireEvents: an update that spans more than 1000 passes of a looping clip
// skips the events of the remaining passes.
constexpr int kMaxPassesPerUpdate = 1000;
const std::string kNoState;
}  // namespace

// Takes over only the setup. Playback state is not copied, so the copy begins in the default state
// when OnEnable runs.
Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), speed_(other.speed_), unscaled_(other.unscaled_) {}

bool Animator::SetController(std::string_view resourcePath) {
    AnimatorControllerPtr controller = AnimatorController::Load(resourcePath);
    if (!controller) return false;
    SetController(std::move(controller));
    return true;
}

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    // State -1 means nothing plays. The bindings belong to the old controller's clip and go with
    // it; on a disabled animator the default state is entered later, by OnEnable.
    state_ = -1;
    bindings_.clear();
    if (controller_ && IsActiveAndEnabled()) Enter(controller_->DefaultState(), 0.0f);
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning("animator has no state \"" + std::string(state) + "\"", Owner());
        return false;
    }
    // Restarts the state even when it is already the current one.
    Enter(index, normalizedTime);
    return true;
}

// A trigger stays set until a transition uses it or it is reset; setting it twice counts once.
void Animator::SetTrigger(std::string_view name) {
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(triggers_, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

const std::string& Animator::CurrentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->States()[static_cast<size_t>(state_)].name;
}

double Animator::Duration() const {
    const AnimatorClip* clip = controller_ ? controller_->ClipOf(state_) : nullptr;
    return clip ? clip->duration : 0.0;
}

// Not wrapped for looping clips: 3 s into a 2 s clip gives 1.5. A state without a duration counts
// as finished once Advance has run on it.
float Animator::NormalizedTime() const {
    if (state_ < 0) return 0.0f;
    const double duration = Duration();
    if (duration <= 0) return begun_ ? 1.0f : 0.0f;
    return static_cast<float>(time_ / duration);
}

void Animator::AddEventHandler(std::string function, const Lifetime& owner, Handler handler) {
    if (function.empty() || !handler) return;
    handlers_.push_back(HandlerEntry{std::move(function), const_cast<Lifetime*>(&owner), std::move(handler)});
}

int Animator::RemoveEventHandlers(const Lifetime& owner) {
    const size_t before = handlers_.size();
    // The pointer is compared even when the owner is already dead, so its entries can still be
    // removed.
    std::erase_if(handlers_, [&](const HandlerEntry& h) { return h.owner.GetEvenIfDead() == &owner; });
    return static_cast<int>(before - handlers_.size());
}

// Resolves the targets and writers of the clip's curves, applies the first pose at once and then
// reports the entry. Needs a controller and a valid state index. Each entry raises entries_, so
// code that saved the count can tell that a callback switched the state under it.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    ++entries_;
    begun_ = false;
    // Duration reads state_, so the state must be set first. A normalizedTime of 0.25 in a 2 s
    // clip starts at 0.5 s.
    time_ = std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0) * Duration();
    bindings_.clear();
    const AnimatorClip* clip = controller_->ClipOf(state_);
    if (clip) {
        for (const AnimatorCurve& curve : clip->curves) {
            Binding binding;
            Object* target = curve.path.empty() ? Owner() : Owner()->Find(curve.path);
            binding.target = target;
            binding.writer = AnimatorProperties::Find(curve.property);
            const std::string what = clip->name + ":" + curve.path + ":" + curve.property;
            // warned_ keeps a missing object or property from being logged again on each entry.
            if ((!target || !binding.writer) &&
                std::find(warned_.begin(), warned_.end(), what) == warned_.end()) {
                warned_.push_back(what);
                Log::Warning("animator clip " + clip->name + ": " +
                                 (!target ? "no object \"" + curve.path + "\""
                                          : "no property \"" + curve.property + "\""),
                             Owner());
            }
            // Added even when the target or writer is missing, because Sample pairs bindings and
            // curves by index.
            bindings_.push_back(std::move(binding));
        }
    }
    const unsigned entered = entries_;
    Sample();
    if (entries_ != entered) return;  // the pose switched it (an object it keys was deactivated)
    onStateEnter.Invoke(*this, controller_->States()[static_cast<size_t>(state_)]);
}

// Takes one transition at most. Advance calls it twice, so one update can pass through two.
bool Animator::TryTransitions() {
    if (!controller_ || state_ < 0) return false;
    // Transitions from any state come first, then those of the current state, each in file order.
    for (int round = 0; round < 2; ++round) {
        for (const AnimatorTransition& t : controller_->Transitions()) {
            const bool any = t.from < 0;
            if (any != (round == 0)) continue;
            if (!any && t.from != state_) continue;
            // Without this, a transition from any state could restart its own target again and
            // again while its conditions hold.
            if (any && !t.toSelf && t.to == state_) continue;
            if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
            if (t.exitTime && NormalizedTime() + kSlack < *t.exitTime) continue;
            // Used up before Enter, so a listener that sets the trigger again during the entry is
            // not undone.
            if (!t.trigger.empty()) ResetTrigger(t.trigger);
            Enter(t.to, 0.0f);
            return true;
        }
    }
    return false;
}

void Animator::Sample() {
    const AnimatorClip* clip = controller_ ? controller_->ClipOf(state_) : nullptr;
    if (!clip) return;
    const double duration = clip->duration;
    double t = time_;
    // At 5 s in a 2 s clip, looping samples 1 s, while a clip that does not loop holds its end at
    // 2 s.
    if (duration > 0) t = clip->loop ? std::fmod(time_, duration) : std::min(time_, duration);
    const unsigned entered = entries_;
    for (size_t i = 0; i < bindings_.size() && i < clip->curves.size(); ++i) {
        Binding& binding = bindings_[i];
        Object* target = binding.target.Get();
        if (!target || !binding.writer) continue;
        (*binding.writer)(*target, clip->curves[i].curve.Evaluate(static_cast<float>(t)));
        // Writing a property can lead to another Enter, which rebuilds bindings_ and has already
        // applied its own pose; going on would mix in values of the old clip.
        if (entries_ != entered) return;
    }
}

// Returns false when a handler switched the state or destroyed the animator, which tells
// FireEvents to stop.
bool Animator::Dispatch(const AnimatorEventKey& key) {
    AnimatorEvent event{key.function,    key.intValue, key.floatValue,
                        key.stringValue, key.time,     CurrentStateName()};
    const unsigned entered = entries_;
    // A copy: handlers may add or remove handlers.
    std::vector<HandlerEntry> handlers;
    for (const HandlerEntry& h : handlers_)
        if (h.function == key.function && h.owner) handlers.push_back(h);
    if (handlers.empty() && std::find(warned_.begin(), warned_.end(), key.function) == warned_.end()) {
        warned_.push_back(key.function);
        Log::Warning("animator event \"" + key.function + "\" has no handler", Owner());
    }
    for (const HandlerEntry& h : handlers) {
        // An earlier handler may have ended this owner's life since the copy was made.
        if (!h.owner) continue;
        try {
            h.handler(event);
        } catch (...) {
            // A throwing handler does not keep the remaining ones from running.
            if (Runtime* runtime = Runtime::Instance())
                runtime->ReportException("animator event " + key.function, std::current_exception());
        }
        if (entries_ != entered || IsDestroyed()) return false;
    }
    return true;
}

// Fires the keys after from, up to and including to; includeLow adds a key right at from, which
// the first advance after an entry needs. The keys must be sorted by time, since the scan stops at
// the first one past the range.
bool Animator::FireEvents(double from, double to, bool includeLow) {
    const AnimatorClip* clip = controller_->ClipOf(state_);
    if (!clip || clip->events.empty()) return true;
    const double duration = clip->duration;
    auto fire = [&](double low, double high, bool inclusive) {
        for (const AnimatorEventKey& key : clip->events) {
            const double t = key.time;
            if (inclusive ? t < low - kSlack : t <= low + kSlack) continue;
            if (t > high + kSlack) break;
            if (!Dispatch(key)) return false;
        }
        return true;
    };
    if (duration <= 0) return includeLow ? fire(0, 0, true) : true;
    if (!clip->loop) {
        if (from >= duration + kSlack) return true;
        return fire(from, std::min(to, duration), includeLow);
    }
    // For a 2 s clip going from 1.5 to 4.5, this fires what is left after 1.5, then a full pass
    // from 0 to 2, then 0 to 0.5. A step that lands on the seam fires the key at 0 right away, and
    // the next one, starting there without includeLow, does not repeat it.
    double pass = std::floor((from + kSlack) / duration);
    double low = std::max(0.0, from - pass * duration);
    for (int guard = 0; guard < kMaxPassesPerUpdate; ++guard) {
        const double end = (pass + 1) * duration;
        if (to + kSlack < end) return fire(low, to - pass * duration, includeLow);
        if (!fire(low, duration, includeLow)) return false;
        pass += 1;
        low = 0;
        includeLow = true;
    }
    return true;
}

// One update: transitions, time, events, pose, transitions again. Events run before the new pose
// is written, so their handlers still see the previous one.
void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0) return;
    TryTransitions();
    // Saved after the first transition check, so only a switch made by events or the pose cuts the
    // update short.
    const unsigned entered = entries_;
    const double stateSpeed = controller_->States()[static_cast<size_t>(state_)].speed;
    const double from = time_;
    // A negative speed holds the time still instead of playing backwards.
    time_ = from + std::max(0.0, static_cast<double>(seconds) * speed_ * stateSpeed);
    const bool first = !begun_;
    begun_ = true;
    if (!FireEvents(from, time_, first) || entries_ != entered || IsDestroyed()) return;
    Sample();
    if (entries_ != entered) return;
    // Lets an exit time reached in this step take effect now instead of one update later.
    TryTransitions();
}

void Animator::OnEnable() {
    AnimatorSystem::Get().Add(*this);
    // Enabling restarts from the default state, but triggers set earlier are kept.
    if (controller_) Enter(controller_->DefaultState(), 0.0f);
}

void Animator::OnDisable() {
    if (AnimatorSystem* system = AnimatorSystem::Find()) system->Remove(*this);
}

}  // namespace engine
