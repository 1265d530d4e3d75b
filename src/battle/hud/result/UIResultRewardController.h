// UI::UIResultRewardController: the row of the battle's gains on the result popup, one reward slot
// per asset gained, in the record's order (diamonds, keys, gold); nothing for an amount of 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/hud/Pop_StageResult.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "ui/IUIPart.h"
#include "ui/slot/UISlot.h"

namespace UI {

class UIResultRewardController : public engine::Component, public IUIPart {
public:
    UIResultRewardController() = default;
    UIResultRewardController(const UIResultRewardController& other)
        : engine::Component(other), holder(other.holder) {}

    std::shared_ptr<Pop_StageResult::Data> data;
    engine::Ref<engine::Object> holder;  // the slots' parent
    // The listed slots: reward slots (UISlotReward) from Port<ResultRewardSlots>.
    std::vector<engine::Ref<UISlot>> slots;

    void OnOpened(const UIParamPtr& /*param*/) override {}
    void OnClosed() override {}
    // The old slots back to their pool, then one slot per gain that is not 0.
    void RefreshUI(const UIParamPtr& param) override;

protected:
    virtual UISlot* GenSlot(const std::string& assetId, int32_t amount);
};

}  // namespace UI
