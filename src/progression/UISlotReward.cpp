// UI::UISlotReward: taking a reward slot and setting its reward.
#include "progression/UISlotReward.h"

#include "app/pools/PoolFactory.h"
#include "foundation/LogEx.h"

namespace UI {

UISlotReward* UISlotReward::Gen(const std::string& id, Reward::Kind kind, int64_t count, UIKind uKind,
                                engine::Object* holder) {
    UISlot* taken = PoolFactory::GenerateUISlot<UISlot>(kTemplate, holder);
    auto* slot = dynamic_cast<UISlotReward*>(taken);
    if (slot == nullptr) {
        if (taken != nullptr) taken->Recycle();
        LogEx::W(Log::UI, "UISlotReward: no reward slot came from the pool: {0} x{1} is not listed", id,
                 count);
        return nullptr;
    }
    slot->Init(id, kind, count, uKind);
    return slot;
}

void UISlotReward::Init(const std::string& rewardId, Reward::Kind rewardKind, int64_t rewardCount, UIKind uKind) {
    id = rewardId;
    kind = rewardKind;
    count = rewardCount;
    uiKind = uKind;
}

}  // namespace UI
