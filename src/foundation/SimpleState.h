// SimpleState<T>: one state of a SimpleStateMachine<T>, with optional enter, process and exit actions.
#pragma once

#include <functional>
#include <memory>

// Ties a state value to three callbacks, run through Enter, Process and Exit. New builds a heap
// instance owned by the caller, and the constructor passes everything to Init, which can be called
// again later to replace the value and all three actions together.
template <class T>
class SimpleState {
public:
    using Action = std::function<void()>;

    SimpleState(T state, Action enter, Action process, Action exit) {
        // During construction this reaches SimpleState's own Init, even when a derived class
        // overrides it.
        Init(state, std::move(enter), std::move(process), std::move(exit));
    }
    virtual ~SimpleState() = default;

    static std::unique_ptr<SimpleState> New(T state, Action enter = nullptr, Action process = nullptr,
                                            Action exit = nullptr) {
        return std::make_unique<SimpleState>(state, std::move(enter), std::move(process), std::move(exit));
    }

    virtual void Init(T newState, Action doEnter, Action doProcess, Action doExit) {
        state = newState;
        enter = std::move(doEnter);
        process = std::move(doProcess);
        exit = std::move(doExit);
    }
    // Each calls its action when one is set.
    virtual void Enter() {
        if (enter) enter();
    }
    virtual void Process() {
        if (process) process();
    }
    virtual void Exit() {
        if (exit) exit();
    }

    T state{};
    Action enter;
    Action process;
    Action exit;
};
