// UI::UIPauseSkillListController: building the skill list and moving its selection.
#include "battle/hud/pause/UIPauseSkillListController.h"

#include <string>

#include "battle/hud/pause/UISkillToolTip.h"
#include "battle/world/UserSkillMan.h"
#include "foundation/DicInt.h"

namespace UI {

// Fills the list with slots from the pool on opening and hands them back on closing. A tap returns
// to OnClick with the Data its slot was filled with, and Data::index doubles as the position in
// slots. GenerateList leaves curSlotIdx alone, so OnOpened resets it before building.
UIPauseSkillListController::UIPauseSkillListController(const UIPauseSkillListController& other)
    : engine::Component(other), IUIPart(other), holder(other.holder), toolTip(other.toolTip) {}

void UIPauseSkillListController::OnOpened(const UIParamPtr& /*param*/) {
    if (UISkillToolTip* tip = toolTip.Get()) tip->OnOpen();
    curSlotIdx = -1;
    GenerateList();
}

void UIPauseSkillListController::OnClosed() {
    if (UISkillToolTip* tip = toolTip.Get()) tip->OnClose();
    RecycleAll();
}

const DicInt* UIPauseSkillListController::SkillLevels() const {
    UserSkillMan* perks = UserSkillMan::In();
    return perks != nullptr ? &perks->data.skillLvs : nullptr;
}

void UIPauseSkillListController::GenerateList() {
    // A repeated call replaces the old entries instead of adding a second set under the holder.
    RecycleAll();
    const DicInt* levels = SkillLevels();
    if (levels == nullptr) return;
    int32_t index = 0;
    for (const std::string& id : levels->Keys()) {
        const UISlotSkillPause::Data data{index, levels->Get(id), id};
        UISlotSkillPause* slot = UISlotSkillPause::Gen(
            data, holder.Get(), [this](const UISlotSkillPause::Data& tapped) { OnClick(tapped); });
        if (slot == nullptr) continue;  // logged by the pool
        slots.emplace_back(slot);
        // Advances only when a slot was made, so index keeps matching the position in slots: if
        // the second of three skills gets no slot, the third receives index 1 and sits at
        // slots[1].
        ++index;
    }
}

void UIPauseSkillListController::OnClick(const UISlotSkillPause::Data& data) {
    // Idling the whole list first serves both branches. Tapping 2 and then 0 idles 2 and selects
    // 0; tapping 0 again finds curSlotIdx already 0, so the tooltip hides and the index returns to
    // -1.
    for (const engine::Ref<UISlotSkillPause>& slot : slots) {
        if (UISlotSkillPause* each = slot.Get()) each->SetState(UISlotSkillPause::State::idle);
    }
    UISkillToolTip* tip = toolTip.Get();
    if (data.index != curSlotIdx) {
        curSlotIdx = data.index;
        if (data.index >= 0 && data.index < static_cast<int32_t>(slots.size())) {
            if (UISlotSkillPause* picked = slots[static_cast<size_t>(data.index)].Get())
                picked->SetState(UISlotSkillPause::State::selected);
        }
        if (tip != nullptr) tip->Activate(data.id);
        return;
    }
    if (tip != nullptr && tip->IsShowing()) tip->DeActivate();
    curSlotIdx = -1;
}

void UIPauseSkillListController::RecycleAll() {
    for (const engine::Ref<UISlotSkillPause>& slot : slots) {
        if (UISlotSkillPause* each = slot.Get()) each->Recycle();
    }
    slots.clear();
}

}  // namespace UI
