// Logic_Reward: shows credited prizes. It opens the reward display for a box (optionally with the
// rewarded ad that grants the box again) and the card-pack opening for the shop's card packs.
#pragma once

#include <memory>
#include <string>

#include "data/rules/Contents.h"
#include "data/rules/RewardBox.h"
#include "engine/core/Event.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class UIObject;

class Logic_Reward : public Velmora::MonoSingletonWithCreateDontDestory<Logic_Reward> {
public:
    using Action = engine::Delegate<void()>;

    static constexpr const char* kWrongOpenKind = "Wrong OpenKind {0}";

    // BoxOpen with the arguments in its order.
    UIObject* OpenRewardBox(Contents contents, const std::shared_ptr<RewardBox>& rb, BoxOpenKind openKind,
                            bool isPaid, Action onClose = nullptr);
    // Various and Various2x open the reward display (Various2x with the doubling ad); any other kind
    // logs a warning and opens nothing. onClose runs once when the opened display closes. Returns
    // the display, or null when nothing opened.
    UIObject* BoxOpen(Contents contents, BoxOpenKind openKind, const std::shared_ptr<RewardBox>& rb,
                      bool isPaid, Action onClose = nullptr);
    // Opens the card-pack opening of item box itemBoxId for a box the caller has credited; onClose
    // runs once when it closes. Null when nothing opened.
    UIObject* OpenCardBox(const std::string& itemBoxId, const std::shared_ptr<RewardBox>& rb,
                          bool isDoubleReward, Action onClose = nullptr);
};
