// UI::UISlotSkillSelector: a roulette column between its reel and the column controller.
#include "battle/hud/roulette/UISlotSkillSelector.h"

#include <utility>

#include "battle/hud/roulette/SkillPopupKit.h"
#include "battle/hud/roulette/UISkillRulletController.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"

namespace UI {

// Passes events between one reel and the owner of the columns through two callbacks. Init stores
// the skill, already decided before the reel turns, and hides its picture and level; Spin locks
// the button, Snapped unlocks it and reports the stop, and Refresh reveals the result. A tap
// changes nothing here by itself: it goes out through onChoose, and the owner answers with
// ToggleSelected on each column. Init must come before Spin, and Fin cuts both callbacks.
void UISlotSkillSelector::OnCreate() {
    if (engine::Button* button = btnSlot.Get())
        button->onClick.Add(engine::Delegate<void()>(this, &UISlotSkillSelector::OnBtnSlot));
}

void UISlotSkillSelector::Init(int32_t index, std::function<void(UISlotSkillSelector*)> choose,
                               const std::string& selectedId, const std::vector<std::string>& samples) {
    slotIdx = index;
    onChoose = std::move(choose);
    if (engine::Object* fx = fxSelected.Get()) fx->SetActive(false);
    if (engine::Image* image = icon.Get()) image->Owner()->SetActive(false);
    if (UIText* lv = txtLv.Get()) lv->SetActive(false);
    skillId = selectedId;
    if (UISkillRulletController* reel = rullet.Get()) reel->Init(this, selectedId, samples);
}

void UISlotSkillSelector::Spin(std::function<void()> snapped) {
    onSnapped = std::move(snapped);
    if (engine::Button* button = btnSlot.Get()) button->SetInteractable(false);
    if (UISkillRulletController* reel = rullet.Get()) {
        reel->Spin();
    } else {
        // Without a reel nothing else would report the stop and the owner would wait for it. The
        // report comes before Spin returns.
        Snapped();  // nothing to turn
    }
}

void UISlotSkillSelector::Snapped() {
    if (engine::Button* button = btnSlot.Get()) button->SetInteractable(true);
    if (onSnapped) onSnapped();
}

void UISlotSkillSelector::Refresh() {
    if (engine::Image* image = icon.Get()) {
        image->Owner()->SetActive(true);
        image->SetSprite(SkillPopupKit::Sprite(skillId));
    }
    if (UIText* name = txtName.Get()) name->SetText(SkillPopupKit::Name(skillId));
    if (UIText* lv = txtLv.Get()) {
        lv->SetActive(true);
        // The level after taking the skill: one owned at level 2 shows 3.
        lv->SetText(StringEx::ToLv(SkillPopupKit::GetLv(skillId) + 1));
    }
}

void UISlotSkillSelector::OnBtnSlot() {
    if (onChoose) onChoose(this);
}

void UISlotSkillSelector::ToggleSelected(bool isOn) {
    if (engine::Object* fx = fxSelected.Get()) fx->SetActive(isOn);
    engine::Transform& tf = Owner()->Tf();
    // A scale tween still running would overwrite the scale set below on its next step.
    engine::Tweens::Kill(&tf);
    tf.SetLocalScale(glm::vec3(isOn ? 1.0f : kUnselectedScale));
}

void UISlotSkillSelector::Scrolled(const std::string& id) {
    if (UIText* name = txtName.Get()) name->SetText(SkillPopupKit::Name(id));
}

void UISlotSkillSelector::Skip() {
    if (UISkillRulletController* reel = rullet.Get()) reel->Skip();
}

void UISlotSkillSelector::Fin() {
    // The reel is ended while the callbacks are still set; after that no tap or stop reaches the
    // owner.
    if (UISkillRulletController* reel = rullet.Get()) reel->Fin();
    onChoose = nullptr;
    onSnapped = nullptr;
}

}  // namespace UI
