// UI::Pop_Cheat and UI::Pop_CheatLobby: opening, the generated skill slots and closing.
#include "app/cheat/Pop_Cheat.h"

#include <string>

#include "app/cheat/CheatMan.h"
#include "app/cheat/UISlotCheat.h"
#include "data/tables/UserSkill.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"
#include "ui/AndroidBack.h"

namespace UI {

// Fills the battle cheat popup with one pooled slot per row of the user skill table on each
// opening, and gives the slots back to the pool on closing. A tap runs the slot's stored action,
// which asks CheatMan for that skill. Both popups register their back handler last when opening
// and remove it first when closing.
void Pop_Cheat::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    RecycleSlots();
    engine::Object* holderObject = skillHolder.Get();
    for (const auto& [id, row] : Tables::UserSkill::Db().data) {
        // The action runs on a later tap, when the loop's row reference is gone, so it captures
        // its own copy of the id.
        const std::string skillId = row.id;
        UISlotCheat* slot = UISlotCheat::Generate(
            CheatKind::GetSkill, row.GetName(),
            [skillId] {
                if (CheatMan* cheats = CheatMan::In()) cheats->GetSkill(skillId);
            },
            holderObject);
        if (slot != nullptr) slotSkills.emplace_back(slot);
    }
    AndroidBack::Push(this, &Pop_Cheat::OnAndroidBack);
}

void Pop_Cheat::OnClose() {
    AndroidBack::PopIf(this, &Pop_Cheat::OnAndroidBack);
    RecycleSlots();
    UIObject::OnClose();
}

void Pop_Cheat::RecycleSlots() {
    for (const engine::Ref<UISlotCheat>& ref : slotSkills) {
        if (UISlotCheat* slot = ref.Get()) slot->Recycle();
    }
    // The references go once the slots are back in the pool, so the next opening starts from an
    // empty list.
    slotSkills.clear();
}

void Pop_CheatLobby::OnOpen(const UIParamPtr& openParam) {
    UIObject::OnOpen(openParam);
    AndroidBack::Push(this, &Pop_CheatLobby::OnAndroidBack);
}

void Pop_CheatLobby::OnClose() {
    AndroidBack::PopIf(this, &Pop_CheatLobby::OnAndroidBack);
    UIObject::OnClose();
}

}  // namespace UI
