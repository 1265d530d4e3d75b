// UI::Pop_OpenReward: the one reward display. The rewards were credited before it opens; it plays
// its intro (UIPopOpenRewardAnimator), lays out a slot per card, asset and ticket a quarter second
// apart, may offer the ad double (which credits the box once more), and then its close. The back
// key is locked while it is open. UIRewardTitle is the animated title of reward popups.
#pragma once

#include <vector>

#include "data/rules/RewardScreenParams.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "ui/IUIPart.h"
#include "ui/UIObject.h"

namespace engine {
class Animator;
class Button;
class Object;
class ParticleSystem;
}  // namespace engine

class SkeletonAnimGraphic;

namespace UI {

class Pop_OpenReward;
class UICloseTimer;
class UIRewardMultiplier;
class UISlotReward;
class UIText;

class UIPopOpenRewardAnimator : public engine::Component {
public:
    enum class State { open = 0, appear = 1, idle = 2 };
    static constexpr float kIntroTime = 0.5f;      // game seconds before the slots
    static constexpr float kAfterDoubleTime = 0.3f;

    engine::Ref<engine::Animator> anim;
    engine::Ref<SkeletonAnimGraphic> skeleton;
    engine::Ref<engine::ParticleSystem> fxTwinkle;
    engine::Ref<engine::Object> fxRayBg;
    State state = State::open;
    engine::Ref<Pop_OpenReward> root;

    void OnOpen(Pop_OpenReward* popup);
    void OnClose();
    void Play();
    void ShowFx();
    void PlayWithState(State next);

private:
    engine::Routine IntroCo();
    engine::Routine intro_;
};

class Pop_OpenReward : public UIObject {
public:
    using Param = Pop_OpenRewardParam;

    engine::Ref<UIText> txtTitle;
    engine::Ref<engine::Object> grid;
    std::vector<engine::Ref<UISlotReward>> slots;
    engine::Ref<UIRewardMultiplier> reward2x;
    float slotTerm = 0.25f;  // game seconds between two slots
    bool isMakingSlot = false;
    engine::Ref<UICloseTimer> closeTimer;
    engine::Ref<UIPopOpenRewardAnimator> animCon;
    engine::Ref<engine::Button> btnOk;
    std::shared_ptr<Param> param;

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

    void MakeGrid();
    bool IsDouble() const { return param != nullptr && param->isAdDouble; }
    void ShowReward2X();
    void ShowClose();
    void OnReward2X();
    void OnBtnOk();

private:
    void RecycleSlots();
    engine::Routine SlotCo();
    engine::Routine slotRoutine_;
    bool lockTaken_ = false;
};

class UIRewardTitle : public engine::Component, public IUIPart {
public:
    engine::Ref<SkeletonAnimGraphic> skeleton;
    engine::Ref<engine::ParticleSystem> fx1;
    engine::Ref<engine::ParticleSystem> fx2;

    void OnStart() override;
    void OnOpened(const UIParamPtr&) override {}
    void OnClosed() override {}
    void RefreshUI(const UIParamPtr&) override {}
};

}  // namespace UI
