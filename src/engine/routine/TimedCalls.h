// TimedCalls: calls of a component's functions by name, once after a delay or repeatedly, on
// scaled game time (or real time when asked), cancelled by name.
//
//   TimedCalls::InvokeRepeating(*this, "OnHitByTick", 0.0f, tick, [this] { OnHitByTick(); });
//   TimedCalls::Cancel(*this, "OnHitByTick");
//
// Rules:
// - A delay of 0 (or less) means "in the next frame's routine step": a call never runs inside the
//   Invoke that asked for it. So a repeating call "at once" first runs in the next frame.
// - Calls due in the same frame run in the order they were scheduled; a repeating call counts as
//   scheduled again when it runs.
// - A repeating call keeps to its times (first delay, then every interval after that) and runs at
//   most once per frame; a frame longer than the interval does not queue extra calls.
// - Calls end when their owner is destroyed, never when it is disabled or deactivated: owners that
//   want their calls gone on disable cancel them in OnDisable.
// - Several pending calls may share a name; Cancel(name) ends all of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class TimedCalls {
public:
    // Calls `call` once, `delaySeconds` from now. False (with an error logged) when it cannot be
    // scheduled: a destroyed owner, an empty name or no function.
    static bool Invoke(Component& owner, std::string name, float delaySeconds, std::function<void()> call,
                       bool realTime = false);
    // Calls `call` every `intervalSeconds` (above 0), the first time `firstDelaySeconds` from now.
    static bool InvokeRepeating(Component& owner, std::string name, float firstDelaySeconds,
                                float intervalSeconds, std::function<void()> call, bool realTime = false);

    // The same with a member function of the owner.
    template <class T>
    static bool Invoke(T& owner, std::string name, void (T::*method)(), float delaySeconds,
                       bool realTime = false) {
        T* self = &owner;
        return Invoke(
            static_cast<Component&>(owner), std::move(name), delaySeconds,
            [self, method] { (self->*method)(); }, realTime);
    }
    template <class T>
    static bool InvokeRepeating(T& owner, std::string name, void (T::*method)(), float firstDelaySeconds,
                                float intervalSeconds, bool realTime = false) {
        T* self = &owner;
        return InvokeRepeating(
            static_cast<Component&>(owner), std::move(name), firstDelaySeconds, intervalSeconds,
            [self, method] { (self->*method)(); }, realTime);
    }

    // Cancels the owner's pending calls of that name; returns how many.
    static int Cancel(const Component& owner, std::string_view name);
    // Cancels every pending call of the owner; returns how many.
    static int CancelAll(const Component& owner);
    static bool IsPending(const Component& owner, std::string_view name);
    static bool IsPending(const Component& owner);
};

}  // namespace engine
