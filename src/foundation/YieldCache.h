// YieldCache: shared wait objects, so that routines never build a new wait per step. A wait holds
// only its definition, so one object serves every routine that waits that long, also several at once.
#pragma once

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "engine/routine/Routine.h"

class YieldCache {
public:
    // Durations are the same key exactly when the two floats compare equal (0 and -0 are one key).
    struct FloatComparer {
        bool operator()(float a, float b) const { return a == b; }
        size_t operator()(float value) const {
            if (value == 0.0f) return 0;
            uint32_t bits = 0;
            std::memcpy(&bits, &value, sizeof bits);
            return std::hash<uint32_t>{}(bits);
        }
    };

    static inline const engine::wait::EndOfFrame WaitForEndOfFrame{};
    static inline const engine::wait::FixedStep WaitForFixedUpdate{};

    // The shared wait of that many seconds of scaled game time, made on the first request of each
    // distinct value and kept for the whole run.
    static const engine::wait::Seconds& WaitForSeconds(float seconds) {
        auto found = TimeInterval().find(seconds);
        if (found != TimeInterval().end()) return found->second;
        return TimeInterval().emplace(seconds, engine::wait::Seconds(seconds)).first->second;
    }

private:
    // Elements of an unordered map keep their address as it grows, so handed-out references stay valid.
    using Map = std::unordered_map<float, engine::wait::Seconds, FloatComparer, FloatComparer>;
    static Map& TimeInterval() {
        static Map map;
        return map;
    }
};
