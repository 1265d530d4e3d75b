// The records the rewarded-ad stand-in hands out, its settings, and the scripted outcomes of a show.
#pragma once

#include <cstdint>
#include <string>

#include "engine/io/JsonFields.h"

namespace platform {

struct AdSettings {
    std::string sdkKey;             // accepted and never needed: the local stand-in has no account
    std::string unitId;             // the rewarded unit used when a call names none
    double countdownSeconds = 5.0;  // real seconds the advertisement must stay open to pay its reward
    DEEPVAULT_JSON_FIELDS(sdkKey, unitId, countdownSeconds)
};

// What the SDK tells about the advertisement an event concerns, and what a paid impression earned.
struct AdRecord {
    std::string unitId;
    std::string network = "local";
    std::string placement;
    double revenue = 0;  // US dollars
};

struct AdReward {
    std::string name = "reward";
    int32_t amount = 1;
};

// The order in which a paid advertisement reports its reward and its closing.
enum class AdRewardOrder { RewardThenHidden, HiddenThenReward };

// What the next ShowRewardedAd does, besides what the player does on the screen.
struct AdShowOutcome {
    bool displayFails = false;
    std::string failReason;
    AdRewardOrder order = AdRewardOrder::RewardThenHidden;
    double rewardDelaySeconds = 0;  // real seconds from "hidden" to "reward received" (HiddenThenReward)

    static AdShowOutcome RewardBeforeHidden() { return {}; }
    static AdShowOutcome RewardAfterHidden(double delaySeconds) {
        AdShowOutcome outcome;
        outcome.order = AdRewardOrder::HiddenThenReward;
        outcome.rewardDelaySeconds = delaySeconds;
        return outcome;
    }
    static AdShowOutcome DisplayFailed(std::string reason) {
        AdShowOutcome outcome;
        outcome.displayFails = true;
        outcome.failReason = std::move(reason);
        return outcome;
    }
};

}  // namespace platform
