// The result row's slot port: its default lists nothing.
#include "battle/hud/result/ResultRewardSlots.h"

#include "foundation/LogEx.h"

namespace UI {

UISlot* ResultRewardSlots::GenAssetSlot(const std::string& assetId, int64_t amount,
                                        engine::Object* /*holder*/) {
    LogEx::W(
        Log::UI,
        "UISlotReward: the progression's reward slot is not installed in this run: {0} x{1} is not listed",
        assetId, amount);
    return nullptr;
}

}  // namespace UI
