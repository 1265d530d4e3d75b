// UI::Pop_SelectSkill: the pick's opening, its animation and the skill taken at its close.
#include "battle/hud/wave/Pop_SelectSkill.h"

#include <string>

#include "battle/hud/roulette/ForcedSpeed.h"
#include "battle/hud/roulette/SkillPopupKit.h"
#include "battle/hud/roulette/UISkillSlotController.h"
#include "data/tables/AutoSettings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "foundation/LogEx.h"
#include "ui/AndroidBack.h"
#include "ui/text/UIText.h"

namespace UI {

// Runs one skill pick from its opening parameter to the granted skill. OnOpen holds the battle
// speed, blocks the back key, prepares the slot controller and starts the opening animation with
// the spin. When the columns have stopped, the controller calls OnAllStopped, which reveals the
// description and the select button or closes at once under auto select. The skill is granted only
// in OnClose, so the button and auto select share one path.
std::shared_ptr<Pop_SelectSkill::Data> Pop_SelectSkill::Data::New(int32_t lv) {
    std::shared_ptr<Data> data = UIObject::NewParam<Data>();
    data->lv = lv;
    return data;
}

UIObject* Pop_SelectSkill::Data::Open() {
    // A parameter made outside its pool is not shared yet: a copy is sent then.
    std::shared_ptr<Data> self = weak_from_this().lock();
    if (!self) self = std::make_shared<Data>(*this);
    return UIObject::OpenWith<UIObject>(UIID::Pop_SelectSkill, self);
}

void Pop_SelectSkill::OnAwake() {
    UIObject::OnAwake();
    if (engine::Button* button = btnSelect.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &Pop_SelectSkill::OnBtnSelect));
}

void Pop_SelectSkill::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    // The flag allows one hold per opening: a second OnOpen without a close between them does not
    // stack another one that ReleaseSpeed would leave behind.
    if (!holdingSpeed) {
        ForcedSpeed::Hold(SpeedMode::x1);
        holdingSpeed = true;
    }
    // The back key must not take a skill the player has not seen: it does nothing here.
    AndroidBack::Push(this, &Pop_SelectSkill::OnSkip);
    // A missing parameter or one of another type leaves lv as it was, so the label then shows the
    // previous value.
    if (const auto* data = dynamic_cast<const Data*>(openParam.get())) lv = data->lv;
    Refresh();
    UISkillSlotController* slots = slotCon.Get();
    // The callback is handed over before PlayOpenAnim spins the columns, so it is already set when
    // they stop.
    if (slots != nullptr) slots->Init([this] { OnAllStopped(); });
    if (slots == nullptr || slots->picks.empty()) {
        // Nothing can be offered: the pick goes away again without granting anything.
        LogEx::W(Log::UI, "Pop_SelectSkill: no skill to offer at level {0}", lv);
        CloseDelay(0.0f);
        return;
    }
    PlayOpenAnim();
}

void Pop_SelectSkill::Refresh() {
    if (UIText* label = txtLv.Get()) label->SetText(std::to_string(lv));
}

void Pop_SelectSkill::PlayOpenAnim() {
    Rewind();
    if (UISkillSlotController* slots = slotCon.Get()) slots->Spin();
    openSeq = engine::Sequence::Create();
    if (engine::Object* top = trfTop.Get()) {
        const float y = top->Tf().LocalPosition().y;
        openSeq.Insert(0.0f, engine::TransformTweens::LocalMoveY(top->Tf(), y + kTopRise, kTopRiseSeconds));
    }
    if (UIText* guide = txtGuide.Get()) {
        engine::Transform& tf = guide->Owner()->Tf();
        // The fade and the rise of the guide share one start and length: both run from 0.3 s to
        // 0.9 s, inside the 1 s rise of the top part.
        openSeq.Insert(kGuideDelay, guide->Fade(1.0f, kGuideSeconds));
        openSeq.Insert(kGuideDelay, engine::TransformTweens::LocalMoveY(tf, tf.LocalPosition().y + kGuideRise,
                                                                        kGuideSeconds));
    }
}

void Pop_SelectSkill::Rewind() {
    if (openSeq.IsActive()) openSeq.Kill();
    // The reveal tweens of OnAllStopped are not part of openSeq, so killing the sequence does not
    // stop them. Left running, they would scale the parts up again after the reset below.
    for (const engine::Ref<engine::Object>& part : {trfTop, trfSlotArea, trfDescArea, trfSelectButton}) {
        if (engine::Object* object = part.Get()) engine::Tweens::Kill(&object->Tf());
    }
    if (UIText* guide = txtGuide.Get()) {
        engine::Tweens::Kill(&guide->Owner()->Tf());
        guide->SetAlpha(kGuideStartAlpha);
    }
    if (engine::Object* area = trfSlotArea.Get()) area->Tf().SetLocalScale(glm::vec3(1.0f));
    // The description and the select button wait at scale zero until OnAllStopped grows them.
    if (engine::Object* area = trfDescArea.Get()) area->Tf().SetLocalScale(glm::vec3(0.0f));
    if (engine::Object* button = trfSelectButton.Get()) button->Tf().SetLocalScale(glm::vec3(0.0f));
}

void Pop_SelectSkill::OnAllStopped() {
    // The curve overshoots before it settles: the description reaches scale 1.1 at 0.28 s of its
    // 0.4 s, then eases back to 1. The button starts 0.3 s later than the description and is done
    // at 0.55 s.
    if (engine::Object* area = trfDescArea.Get())
        engine::TransformTweens::Scale(area->Tf(), 1.0f, kDescSeconds).SetEase(customOutBackCurve);
    if (engine::Object* button = trfSelectButton.Get())
        engine::TransformTweens::Scale(button->Tf(), 1.0f, kSelectSeconds)
            .SetDelay(kSelectDelay)
            .SetEase(customOutBackCurve);
    if (AutoSettings::InOrDefault().UserSkillAutoSelect) Close();
}

void Pop_SelectSkill::OnClose() {
    UISkillSlotController* slots = slotCon.Get();
    // The id is copied and granted before Fin, so the grant does not depend on the state Fin
    // leaves in the controller. An empty id, or no controller, grants nothing.
    const std::string chosen = slots != nullptr ? slots->curSkillId : std::string();
    if (!chosen.empty()) SkillPopupKit::Grant(chosen, "Pop_SelectSkill");
    if (slots != nullptr) slots->Fin();
    Rewind();
    ReleaseSpeed();
    AndroidBack::PopIf(this, &Pop_SelectSkill::OnSkip);
    UIObject::OnClose();
}

void Pop_SelectSkill::OnDestroy() {
    // Gone without its close (its scene unloaded): the speed hold must not outlive it.
    ReleaseSpeed();
    UIObject::OnDestroy();
}

// Both OnClose and OnDestroy come through here; the flag lets only the first of them release the
// hold.
void Pop_SelectSkill::ReleaseSpeed() {
    if (!holdingSpeed) return;
    holdingSpeed = false;
    ForcedSpeed::Release();
}

}  // namespace UI
