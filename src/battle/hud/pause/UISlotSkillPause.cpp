// UI::UISlotSkillPause: filling, tapping and recycling a skill entry.
#include "battle/hud/pause/UISlotSkillPause.h"

#include <utility>

#include "data/tables/UserSkill.h"
#include "engine/render/animator/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/text/UIText.h"

namespace UI {

// A pooled list entry that shows one skill and reports taps. Gen takes a slot from the pool and
// passes it to Init, which stores the data and callback and draws them through Refresh; Recycle
// drops the callback before the slot goes back. The copy leaves out data, callback and state,
// because Init supplies them at each use.
UISlotSkillPause::UISlotSkillPause(const UISlotSkillPause& other)
    : UISlot(other),
      icon(other.icon),
      txtName(other.txtName),
      txtLv(other.txtLv),
      button(other.button),
      anim(other.anim) {}

void UISlotSkillPause::OnCreate() {
    UISlot::OnCreate();
    // Bound here rather than in Init, which runs at every reuse and would add another listener
    // each time. The handler reads the current onClick.
    if (engine::Button* tap = button.Get())
        tap->onClick.Add(engine::Delegate<void()>(this, &UISlotSkillPause::OnBtnClick));
}

UISlotSkillPause* UISlotSkillPause::Gen(const Data& data, engine::Object* holder, OnClick onClick) {
    UISlot* taken = UISlot::Gen(kTemplate, holder);
    auto* slot = dynamic_cast<UISlotSkillPause*>(taken);
    if (slot == nullptr) {
        // The cast also gives null for a slot of another type; that one was already taken from the
        // pool and has to be returned.
        if (taken != nullptr) {
            LogEx::E(Log::UI, "the template {0} has no UISlotSkillPause", kTemplate);
            taken->Recycle();
        }
        return nullptr;
    }
    slot->Init(data, std::move(onClick));
    return slot;
}

void UISlotSkillPause::Init(const Data& entry, OnClick callback) {
    data = entry;
    onClick = std::move(callback);
    state = State::idle;
    Refresh();
}

void UISlotSkillPause::Refresh() {
    // The level does not depend on the table row, so it is written before the lookup can end the
    // method.
    if (txtLv) txtLv->SetText(StringEx::ToLv(data.lv));
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(data.id);  // a miss is logged
    if (row == nullptr) return;
    if (icon) icon->SetSprite(row->GetSprite());
    if (txtName) txtName->SetText(row->GetName());
}

void UISlotSkillPause::OnBtnClick() {
    if (onClick) onClick(data);
}

void UISlotSkillPause::Recycle() {
    // The callback may capture its list, as the pause list's does with this, so an idle slot must
    // not keep it.
    onClick = nullptr;
    UISlot::Recycle();
}

void UISlotSkillPause::SetState(State newState) {
    state = newState;
    // The trigger is the enumerator's own name, so renaming a State value also changes the trigger
    // the animator has to define.
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger(engine::ToString(newState));
}

}  // namespace UI
