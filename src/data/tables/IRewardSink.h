// IRewardSink: what an opened item box hands its rewards to. The reward box is the game's one;
// tests record the calls.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/Reward.h"

class IRewardSink {
public:
    virtual ~IRewardSink() = default;
    // Adds count of the thing; isUnpack asks an item box to be opened at once rather than kept.
    virtual void AddItem(Reward::Kind kind, const std::string& id, int32_t count, bool isUnpack) = 0;
};
