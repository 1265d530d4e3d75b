// UI::Pop_Cheat: the battle's developer cheat popup: the fixed cheat slots of its template and one
// slot per user skill that grants that skill. UI::Pop_CheatLobby: the lobby's, all fixed slots.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "ui/UIObject.h"

namespace engine {
class Object;
}

namespace UI {

class UISlotCheat;

class Pop_Cheat : public UIObject {
public:
    engine::Ref<engine::Object> skillHolder;  // the parent of the generated skill slots
    std::vector<engine::Ref<UISlotCheat>> slotSkills;

    Pop_Cheat() = default;
    // A copy (a template instantiated) keeps the holder; the skill slots come with each opening.
    Pop_Cheat(const Pop_Cheat& other) : UIObject(other), skillHolder(other.skillHolder) {}

    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    void OnAndroidBack() { Close(); }
    void RecycleSlots();
};

class Pop_CheatLobby : public UIObject {
public:
    void OnOpen(const UIParamPtr& openParam) override;
    void OnClose() override;

private:
    void OnAndroidBack() { Close(); }
};

}  // namespace UI
