// UI::Pop_SkillBonus: the greeting, the offer and the skill paid for by a watched ad.
#include "battle/hud/Pop_SkillBonus.h"

#include <string>

#include "battle/hud/roulette/ForcedSpeed.h"
#include "battle/hud/roulette/SkillPopupKit.h"
#include "battle/hud/roulette/UISlotSkill.h"
#include "data/rules/Contents.h"
#include "data/rules/Logic_Purchase.h"
#include "data/rules/LogData.h"
#include "data/rules/eResult.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Chapter.h"
#include "engine/render/animator/Animator.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/AndroidBack.h"
#include "ui/ad/UIADButton.h"
#include "ui/behaviour/UICloseTimer.h"
#include "ui/text/UIText.h"

namespace UI {

// Runs a popup that greets the player, describes the chapter's bonus skill and grants it after an
// ad. OnOpen resets the state, looks up the skill and types the greeting; a tap after that brings
// the description, the ad button and the close timer. The ad's completion grants the skill and
// closes the popup. Meanwhile the game is held at x1 speed, and holdingSpeed pairs that hold with
// one release.
UIObject* Pop_SkillBonus::Open() {
    UIObject* opened = UIObject::OpenWith<UIObject>(UIID::Pop_SkillBonus, nullptr);
    if (opened == nullptr) LogEx::W(Log::Stage, "Pop_SkillBonus: the skill bonus offer did not open");
    return opened;
}

void Pop_SkillBonus::OnAwake() {
    UIObject::OnAwake();
    if (engine::Button* button = btnMsgBox.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &Pop_SkillBonus::OnBtnMsgBox));
    if (engine::Button* button = btnClose.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &Pop_SkillBonus::OnBtnClose));
}

void Pop_SkillBonus::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    AndroidBack::Push(this, &Pop_SkillBonus::OnBtnClose);
    // One message, the description, is left after the greeting.
    msgStep = 1;
    granted = false;
    if (UIADButton* offer = adButton.Get()) offer->Hide();
    Refresh();
    const std::string greeting = popMsgs.empty() ? std::string() : ExtentionMethod::GetRandomValue(popMsgs);
    ShowMessage(greeting.empty() ? std::string() : StringEx::ToLang(greeting));
    // A second opening without a close must not take a second hold, since ReleaseSpeed gives back
    // only one.
    if (!holdingSpeed) {
        ForcedSpeed::Hold(SpeedMode::x1);
        holdingSpeed = true;
    }
    if (skill.empty()) {
        // An offer of nothing would ask for an ad that pays nothing.
        LogEx::W(Log::UI, "Pop_SkillBonus: the chapter has no bonus skill to offer");
        CloseDelay(0.0f);
    }
}

void Pop_SkillBonus::Refresh() {
    skill.clear();
    const std::string chapterId = LocalData::HasInstance() && UserDataMan::cacheData() != nullptr
                                      ? UserDataMan::cacheData()->chapterId()
                                      : std::string();
    if (!chapterId.empty() && Tables::Chapter::isLoaded()) {
        std::string error;
        skill = Tables::Chapter::TryGetBonusSkill(chapterId, &error).value_or(std::string());
        // No row for the chapter (logged by the table as well).
        if (!error.empty()) LogEx::E(Log::UI, "Pop_SkillBonus: {0}", error);
    }
    if (UISlotSkill* slot = skillSlot.Get()) slot->Refresh(skill, 1);
    if (UIText* name = txtSkillName.Get()) name->SetText(SkillPopupKit::Name(skill));
}

void Pop_SkillBonus::PlayOpenAni() {
    if (Owner() == nullptr) return;
    engine::Transform& tf = Owner()->Tf();
    // Finishing a running animation first lets the next line read the resting scale. Read halfway,
    // an intermediate scale would become the new target.
    engine::Tweens::Complete(&tf, true);
    const glm::vec3 scale = tf.LocalScale();
    engine::TransformTweens::Scale(tf, scale, openAnimTime)
        .From(glm::vec3(openStartScale))
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

void Pop_SkillBonus::ShowMessage(const std::string& message) {
    ShowFinger(false);
    UIText* label = txtMsg.Get();
    if (label != nullptr) label->SetText(std::string_view());
    if (msgTween.IsActive()) {
        msgTween.SetTimeScale(1.0f);
        msgTween.Kill(true);
    }
    // Set after the old tween is killed, because completing that tween can run OnMessageComplete,
    // which clears the flag.
    isTalking = true;
    // Counts characters, not bytes, as a Korean syllable takes three bytes in UTF-8. With a
    // wordSpeed of 0.05, 40 characters take 2 seconds.
    const float duration = wordSpeed * static_cast<float>(engine::Utf8Length(message));
    if (label != nullptr) msgTween = label->DOText(message, duration, true);
    if (!msgTween.IsActive()) {
        OnMessageComplete();  // nothing to type into
        return;
    }
    // The callback keeps a Ref instead of a bare pointer and tests it, in case the popup is gone
    // when the typing ends.
    const engine::Ref<Pop_SkillBonus> self(this);
    msgTween.OnComplete([self] {
        if (Pop_SkillBonus* popup = self.Get()) popup->OnMessageComplete();
    });
}

void Pop_SkillBonus::OnMessageComplete() {
    // The finger invites a tap only while a message is left; once the description has been typed
    // out, msgStep is 0.
    if (msgStep > 0) {
        ShowFinger(true);
        if (engine::Animator* finger = fingerHolder.Get()) finger->SetTrigger(kTouchTrigger);
    }
    isTalking = false;
}

void Pop_SkillBonus::OnBtnMsgBox() {
    ShowFinger(false);
    // A tap during typing only speeds the text up; it takes another tap after the end to move on.
    if (isTalking) {
        if (msgTween.IsActive()) msgTween.SetTimeScale(kFastTyping);
        return;
    }
    // The step drops from 1 to 0 below, so the description and the offer come once per opening.
    if (msgStep <= 0) return;
    ShowMessage(SkillPopupKit::Desc(skill));
    --msgStep;
    AppearAd();
    if (UICloseTimer* timer = closeTimer.Get()) timer->AppearWithDelay();
}

void Pop_SkillBonus::AppearAd() {
    // A tap while an ad is on its way is refused by the purchase rules themselves.
    if (UIADButton* offer = adButton.Get())
        offer->Appear(engine::Delegate<void()>(this, &Pop_SkillBonus::OnCompleteShowAD), Contents::SkillBonus);
}

void Pop_SkillBonus::OnCompleteShowAD() {
    // A completion that arrives twice, or after closing has begun, grants nothing more.
    if (granted || isClosed || closingInProgress) return;
    granted = true;
    SkillPopupKit::Grant(skill, "Pop_SkillBonus");
    Close();
}

void Pop_SkillBonus::OnBtnClose() {
    const UICloseTimer* timer = closeTimer.Get();
    // The Android back key comes here too, so neither way closes the popup while the timer is in
    // state None. Without a timer it closes at once.
    if (timer != nullptr && timer->GetState() == UICloseTimer::State::None) return;
    Close();
}

void Pop_SkillBonus::OnClose() {
    ReleaseSpeed();
    AndroidBack::PopIf(this, &Pop_SkillBonus::OnBtnClose);
    if (msgTween.IsActive()) msgTween.Kill(true);
    UIObject::OnClose();
}

void Pop_SkillBonus::OnDestroy() {
    // Covers a popup destroyed without OnClose; after a normal close the flag makes this do
    // nothing.
    ReleaseSpeed();
    UIObject::OnDestroy();
}

void Pop_SkillBonus::ShowFinger(bool isOn) {
    if (engine::Animator* finger = fingerHolder.Get()) finger->Owner()->SetActive(isOn);
}

void Pop_SkillBonus::ReleaseSpeed() {
    if (!holdingSpeed) return;
    // Cleared before the release, so a nested call would return early.
    holdingSpeed = false;
    ForcedSpeed::Release();
}

}  // namespace UI
