// The battle result's reward slots from the reward slot's pool.
#include "progression/UISlotRewardPort.h"

#include <memory>

#include "foundation/Port.h"
#include "progression/UISlotReward.h"

namespace UI {

void UISlotRewardPort::Install() {
    Port<ResultRewardSlots>::Install(std::make_shared<UISlotRewardPort>());
}

UISlot* UISlotRewardPort::GenAssetSlot(const std::string& assetId, int64_t amount, engine::Object* holder) {
    return UISlotReward::Gen(assetId, Reward::Kind::asset, amount, UISlotReward::UIKind::stageResult, holder);
}

}  // namespace UI
