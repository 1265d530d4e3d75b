// UI::UISlotRewardPass: a reward cell of the passes: icon, count and the receivable and received
// marks; the trap pass's cell also shows the lock of a pass not owned.
#pragma once

#include "data/save/Reward.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace UI {

class Toggler;
class UIText;

class UISlotRewardPass : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<UIText> txtCount;
    engine::Ref<Toggler> toggleRcvable;
    engine::Ref<Toggler> toggleRcved;

    virtual void Refresh(const Reward& reward, bool isReceivable, bool isRcved);
};

class UISlotRewardNormalPass : public UISlotRewardPass {};

class UISlotRewardTrapPass : public UISlotRewardPass {
public:
    engine::Ref<Toggler> toggleLock;

    void Refresh(const Reward& reward, bool isReceivable, bool isRcved) override;
};

}  // namespace UI
