// UI::ResultRewardSlots: where the result popup's gains row takes its reward slots, on
// Port<UI::ResultRewardSlots>. Progression installs its reward slot (UISlotReward); the default has
// none to give and says so the way the reward slot does when its pool has none.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Object;
}

namespace UI {

class UISlot;

class ResultRewardSlots {
public:
    virtual ~ResultRewardSlots() = default;
    // A slot under holder listing amount of the asset assetId, shown as a stage-result reward; null
    // when there is none (logged).
    virtual UISlot* GenAssetSlot(const std::string& assetId, int64_t amount, engine::Object* holder);
};

}  // namespace UI
