// Fsm::FSMStateComparer: hashing and equality of state keys for the state machine's table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "battle/world/Fsm/State.h"

namespace Fsm {

// Two keys are equal when their values are; a key's hash is its value. Serves as both the hash
// and the key-equality of an unordered map.
class FSMStateComparer {
public:
    // The one shared instance, made on first use.
    static const FSMStateComparer& In() {
        static const FSMStateComparer instance;
        return instance;
    }

    bool Equals(State x, State y) const { return static_cast<int32_t>(x) == static_cast<int32_t>(y); }
    int32_t GetHashCode(State state) const { return static_cast<int32_t>(state); }

    bool operator()(State x, State y) const { return Equals(x, y); }
    size_t operator()(State state) const { return static_cast<size_t>(GetHashCode(state)); }
};

}  // namespace Fsm
