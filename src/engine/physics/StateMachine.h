// StateMachine<T>: the current and previous value of a small state enum, with an event on each
// change. Platformer bodies keep one for their movement and one for their condition.
#pragma once

#include "engine/core/Event.h"

namespace engine {

template <class T>
class StateMachine {
public:
    explicit StateMachine(T initial = T{}) : current_(initial), previous_(initial) {}
    // A copy keeps the states, not the listeners.
    StateMachine(const StateMachine& other) : current_(other.current_), previous_(other.previous_) {}
    StateMachine& operator=(const StateMachine&) = delete;

    T Current() const { return current_; }
    T Previous() const { return previous_; }
    bool Is(T state) const { return current_ == state; }

    // Moves to the state; the change event is sent (from, to) only when the state differs.
    void ChangeState(T state) {
        if (state == current_) return;
        previous_ = current_;
        current_ = state;
        onStateChange(previous_, current_);
    }
    void RestorePreviousState() { ChangeState(previous_); }

    Event<T, T> onStateChange;

private:
    T current_;
    T previous_;
};

}  // namespace engine
