// UI::UISlotReward: the reward slot of every reward list. Only its taking from the "UISlot" pool
// and the reward it stands for are here: its looks per list come with the reward display.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/Reward.h"
#include "engine/ui/RectTransform.h"
#include "ui/slot/UISlot.h"

namespace UI {

class UISlotReward : public UISlot {
public:
    static constexpr const char* kTemplate = "UISlotReward";

    // Where a slot is shown.
    enum class UIKind : int32_t {
        openReward = 0,
        starPass = 1,
        shopDaily = 2,
        shopDailyDetail = 3,
        tutorialPresent = 4,
        supportBox = 5,
        luckyBox = 6,
        shopPackage = 7,
        promotionPackage = 8,
        promotionLimitPackage = 9,
        pvpReward = 10,
        stageResult = 11,
    };

    UISlotReward() = default;
    UISlotReward(const UISlotReward& other) : UISlot(other) {}

    std::string id;
    Reward::Kind kind = Reward::Kind::None;
    int64_t count = 0;
    UIKind uiKind = UIKind::openReward;

    // A slot from the pool under holder, set to the reward; none (logged) when the scene's pools
    // have no reward slot.
    static UISlotReward* Gen(const std::string& id, Reward::Kind kind, int64_t count, UIKind uKind,
                             engine::Object* holder);
    void Init(const std::string& rewardId, Reward::Kind rewardKind, int64_t rewardCount, UIKind uKind);
};

}  // namespace UI
