// UI::UISlotRewardPort: the battle result's reward slots taken as UISlotReward, for
// Port<UI::ResultRewardSlots>.
#pragma once

#include "battle/hud/result/ResultRewardSlots.h"

namespace UI {

class UISlotRewardPort : public ResultRewardSlots {
public:
    // Puts it on Port<UI::ResultRewardSlots> for this run.
    static void Install();

    // UISlotReward::Gen for an asset reward of the stage-result list.
    UISlot* GenAssetSlot(const std::string& assetId, int64_t amount, engine::Object* holder) override;
};

}  // namespace UI
