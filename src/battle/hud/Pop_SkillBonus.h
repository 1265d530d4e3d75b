// UI::Pop_SkillBonus: the skill bonus a chapter battle may offer at its start: a character greets
// the player, then offers the chapter's bonus skill for a rewarded ad. Only a watched ad adds the
// skill; closing without one gives nothing. The battle runs at x1 while it is open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "ui/UIObject.h"

enum class eResult : int32_t;

namespace engine {
class Animator;
class Button;
}  // namespace engine

namespace UI {

class UIText;
class UISlotSkill;
class UICloseTimer;
class UIADButton;

class Pop_SkillBonus : public UIObject {
public:
    static constexpr const char* kTouchTrigger = "Touch";
    static constexpr float kFastTyping = 10.0f;  // time scale of the typing after a tap

    engine::Ref<UIText> txtSkillName;
    engine::Ref<UIText> txtMsg;
    engine::Ref<UISlotSkill> skillSlot;
    std::string skill;    // the offered skill; empty when the chapter has none to offer
    int32_t msgStep = 1;  // messages still to come after the greeting
    bool isTalking = false;
    engine::Tween msgTween;
    float wordSpeed = 0.04f;  // seconds per character
    std::vector<std::string> popMsgs = {"skill_bonus_msg01", "skill_bonus_msg02", "skill_bonus_msg03"};
    engine::Ref<engine::Animator> fingerHolder;  // the tap hint
    engine::Ref<engine::Button> btnMsgBox;
    // The rewarded-ad offer: shown with the skill's description, pays through the purchase rules;
    // adBtn is its tap area, shown and hidden with the offer.
    engine::Ref<UIADButton> adButton;
    engine::Ref<engine::Button> adBtn;
    engine::Ref<UICloseTimer> closeTimer;
    engine::Ref<engine::Button> btnClose;
    float openAnimTime = 1.0f;  // seconds, whatever the game speed
    float openStartScale = 0.7f;

    // Opens the offer on the game canvas; null when it did not open (logged), which the stage
    // takes as a popup already closed.
    static UIObject* Open();

    void OnAwake() override;
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;
    void OnDestroy() override;
    void PlayOpenAni() override;
    void Refresh();
    void ShowMessage(const std::string& message);
    void OnMessageComplete();
    void OnBtnMsgBox();
    // Run by the ad offer for a watched ad: takes the skill.
    void OnCompleteShowAD();
    // The close button; it takes no tap before the close timer has let it appear.
    void OnBtnClose();

private:
    void AppearAd();
    void ShowFinger(bool isOn);
    void ReleaseSpeed();

    bool holdingSpeed = false;
    bool granted = false;
};

}  // namespace UI
