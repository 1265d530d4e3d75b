// SimpleStateMachine<T>: a small state machine over the values of an enumeration, for screen
// widgets. A transition runs the old state's exit and the new state's enter, then reports the change;
// the owner calls the current state's Process itself.
#pragma once

#include <functional>
#include <memory>

#include "engine/base/Dictionary.h"
#include "foundation/SimpleState.h"

template <class T>
class SimpleStateMachine {
public:
    using Action = typename SimpleState<T>::Action;

    // Registers a state value with its actions; a value already registered throws
    // std::invalid_argument (the map's duplicate-key error).
    void AddNewState(T state, Action enter = nullptr, Action process = nullptr, Action exit = nullptr) {
        states.Add(state, SimpleState<T>::New(state, std::move(enter), std::move(process), std::move(exit)));
    }

    // The registered state, or null.
    SimpleState<T>* GetState(T t) const {
        const std::unique_ptr<SimpleState<T>>* found = states.Find(t);
        return found ? found->get() : nullptr;
    }

    // To newState, registering it without actions when it is new. Unforced, a transition to the
    // current state does nothing. curState changes only after the exit and enter actions ran.
    void Transition(T newState, bool forceChange = false) {
        if (!states.Contains(newState)) AddNewState(newState);
        if (!forceChange && curState == newState) return;
        if (SimpleState<T>* leaving = GetState(curState)) leaving->Exit();
        // Found again: an action may have registered further states.
        GetState(newState)->Enter();
        oldState = curState;
        curState = newState;
        if (onStateChanged) onStateChanged(newState);
    }

    T oldState{};  // the state before the last transition
    T curState{};  // the enumeration's zero value until the first transition
    engine::Dictionary<T, std::unique_ptr<SimpleState<T>>> states;
    std::function<void(T)> onStateChanged;
};
