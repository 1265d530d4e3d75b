// Port<I>: how a lower part of the game calls into a higher one, or into a part that is not built
// yet. The lower part declares the interface I; the part above installs its implementation when
// the game is set up (tests install doubles). Until then calls reach I's default, which logs and
// fails the way a failure of that call looks to its caller, so nothing waits on a missing piece.
//
// I names its default in one of two ways: a nested class I::Default, or I itself when I is a
// concrete class whose virtual bodies are the default. The default holds no state.
// The installed implementation is whole-run state: it goes with its runtime.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/TypeName.h"
#include "foundation/RunState.h"

template <class I>
class Port {
public:
    // The installed implementation, else the default.
    static I& In() {
        const std::shared_ptr<I>& installed = RunState<Slot>().installed;
        return installed ? *installed : Default();
    }
    // The implementation reached from now on in this run; null puts the default back.
    static void Install(std::shared_ptr<I> implementation) { RunState<Slot>().installed = std::move(implementation); }
    static bool IsInstalled() { return RunState<Slot>().installed != nullptr; }
    // The installed implementation itself; null while the default answers.
    static std::shared_ptr<I> Installed() { return RunState<Slot>().installed; }
    // The interface's name, for the set-up's report of ports still on their default.
    static std::string Name() { return engine::ShortTypeName<I>(); }

    static I& Default() {
        if constexpr (requires { typename I::Default; }) {
            static typename I::Default fallback;
            return fallback;
        } else {
            static I fallback;
            return fallback;
        }
    }

private:
    struct Slot {
        std::shared_ptr<I> installed;
    };
};

// Installs an implementation for one scope and puts back what stood before (tests).
template <class I>
class ScopedPort {
public:
    explicit ScopedPort(std::shared_ptr<I> implementation) : before_(Port<I>::Installed()) {
        Port<I>::Install(std::move(implementation));
    }
    ~ScopedPort() { Port<I>::Install(std::move(before_)); }
    ScopedPort(const ScopedPort&) = delete;
    ScopedPort& operator=(const ScopedPort&) = delete;

private:
    std::shared_ptr<I> before_;
};
