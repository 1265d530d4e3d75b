// UI::UIResultRewardController: the gains row.
#include "battle/hud/result/UIResultRewardController.h"

namespace UI {

void UIResultRewardController::RefreshUI(const UIParamPtr& param) {
    data = std::dynamic_pointer_cast<Pop_StageResult::Data>(param);
    for (const engine::Ref<UISlotReward>& slot : slots) {
        if (UISlotReward* live = slot.Get()) live->Recycle();
    }
    slots.clear();
    if (!data) return;
    for (const auto& [assetId, amount] : data->assets) {
        if (amount == 0) continue;
        if (UISlotReward* slot = GenSlot(assetId, amount)) slots.emplace_back(slot);
    }
}

UISlotReward* UIResultRewardController::GenSlot(const std::string& assetId, int32_t amount) {
    return UISlotReward::Gen(assetId, Reward::Kind::asset, amount, UISlotReward::UIKind::stageResult, holder.Get());
}

}  // namespace UI
