// UI::UIResultRewardController: the gains row.
#include "battle/hud/result/UIResultRewardController.h"

#include "battle/hud/result/ResultRewardSlots.h"
#include "foundation/Port.h"

namespace UI {

// Rebuilds the gains row from the result data, recycling the previous slots first so that a second
// refresh does not list the gains twice. A null parameter or one of another type leaves the row
// empty.
void UIResultRewardController::RefreshUI(const UIParamPtr& param) {
    data = std::dynamic_pointer_cast<Pop_StageResult::Data>(param);
    for (const engine::Ref<UISlot>& slot : slots) {
        if (UISlot* live = slot.Get()) live->Recycle();
    }
    slots.clear();
    if (!data) return;
    for (const auto& [assetId, amount] : data->assets) {
        if (amount == 0) continue;
        // The port's default returns null, so a gain without a slot is left out.
        if (UISlot* slot = GenSlot(assetId, amount)) slots.emplace_back(slot);
    }
}

UISlot* UIResultRewardController::GenSlot(const std::string& assetId, int32_t amount) {
    return Port<ResultRewardSlots>::In().GenAssetSlot(assetId, amount, holder.Get());
}

}  // namespace UI
