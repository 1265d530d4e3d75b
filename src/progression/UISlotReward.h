// UI::UISlotReward: the reward slot of every reward list: its count, frame and icon by reward
// kind, the new and mana badges of a card, the look of each list (UIKind), the doubled count of a
// watched ad double, and its taking from and return to the "UISlot" pool.
#pragma once

#include <cstdint>
#include <string>

#include "data/save/Reward.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/slot/UISlot.h"

namespace engine {
class Animator;
class Image;
class LayoutElement;
class Object;
}  // namespace engine

namespace UI {

class Toggler;
class UIText;

class UISlotReward : public UISlot {
public:
    static constexpr const char* kTemplate = "UISlotReward";
    static constexpr float kDoubleTime = 0.5f;  // seconds of the doubled count's typing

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
    // Animator triggers, named by the member.
    enum class AnimState : int32_t { disappear = 0, appear = 1, appearIdle = 2, idle = 3, rewardIdle = 4, hide = 5 };

    // The look of a list: the trigger the slot starts with and its layout element (on, and its
    // preferred width when on).
    struct Look {
        AnimState anim = AnimState::idle;
        bool layout = false;
        float preferredWidth = 0;
    };
    static Look LookOf(UIKind uKind);

    UISlotReward() = default;
    // Instantiating a template copies every field; the clone's references then point into the clone.
    UISlotReward(const UISlotReward& other);

    engine::Ref<UIText> txtCount;
    engine::Ref<engine::Image> iconCard;
    engine::Ref<engine::Image> iconAsset;
    engine::Ref<engine::Image> iconItemBox;
    engine::Ref<engine::Image> frame;
    engine::Ref<UIText> txtMana;
    engine::Ref<Toggler> grayToggler;
    engine::Ref<Toggler> manaToggler;
    engine::Ref<Toggler> newToggler;
    engine::Ref<engine::LayoutElement> layoutElem;
    engine::Ref<engine::Object> objAppearSound;
    engine::Ref<engine::Animator> anim;

    std::string id;
    Reward::Kind kind = Reward::Kind::None;
    int64_t count = 0;
    UIKind uiKind = UIKind::openReward;
    AnimState lastAnim = AnimState::idle;  // the trigger set last

    // A slot from the pool under holder, set to the reward; none (logged) when the scene's pools
    // have no reward slot.
    static UISlotReward* Gen(const std::string& id, Reward::Kind kind, int64_t count, UIKind uKind,
                             engine::Object* holder);
    void Init(const Reward& reward, UIKind uKind);
    void Init(const std::string& rewardId, Reward::Kind rewardKind, int64_t rewardCount, UIKind uKind);
    void Refresh();
    void SetAnimation(AnimState state);
    // Types twice the count in green.
    void ShowDouble();
    void KillTextTween();
    // Back to the pool without its appear sound or text tween.
    void Recycle() override;

private:
    engine::Tween textTween_;
};

DEEPVAULT_ENUM_NAMES(UISlotReward::AnimState, disappear, appear, appearIdle, idle, rewardIdle, hide)
DEEPVAULT_ENUM_NAMES(UISlotReward::UIKind, openReward, starPass, shopDaily, shopDailyDetail, tutorialPresent,
                     supportBox, luckyBox, shopPackage, promotionPackage, promotionLimitPackage, pvpReward,
                     stageResult)

}  // namespace UI
