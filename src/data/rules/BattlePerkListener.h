// BattlePerkListener: where the condition bus hands a counted condition to the battle's perks, on
// Port<BattlePerkListener>. The battle installs its listener; the default (no battle) hears nothing.
#pragma once

#include <cstdint>

#include "data/rules/CondiKey.h"

class BattlePerkListener {
public:
    virtual ~BattlePerkListener() = default;
    // A key whose count grew by value, after the saved progress stored it.
    virtual void OnConditionChanged(const CondiKey& key, uint64_t value) {
        (void)key;
        (void)value;
    }
};
