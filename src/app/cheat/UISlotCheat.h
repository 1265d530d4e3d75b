// UI::UISlotCheat: one button of a developer cheat popup, bound to one CheatKind. The popups'
// templates lay out the fixed slots with their kind and value; the battle popup also takes one
// pooled slot per user skill.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/cheat/CheatKind.h"
#include "engine/core/Ref.h"
#include "ui/slot/UISlot.h"

namespace engine {
class Button;
class Object;
}  // namespace engine

namespace UI {

class UIText;

class UISlotCheat : public UISlot {
public:
    static constexpr const char* kTemplate = "UISlotCheat";
    using Action = std::function<void()>;

    CheatKind kind = CheatKind::None;
    int32_t cheatValue = 100;  // the amount the kind's cheat uses
    engine::Ref<UIText> txt;
    engine::Ref<engine::Button> button;
    Action onCheat;  // the GetSkill slots' action

    UISlotCheat() = default;
    // A copy (a template instantiated) keeps the kind, value and widgets, not the action.
    UISlotCheat(const UISlotCheat& other);

    void OnCreate() override;
    void Init(CheatKind cheatKind, const std::string& text, Action onClick);
    // A slot from the "UISlot" pool under holder, set up as Init does, at local position zero;
    // null when the pool has none (logged).
    static UISlotCheat* Generate(CheatKind cheatKind, const std::string& text, Action onClick,
                                 engine::Object* holder);
    void Fin() { onCheat = nullptr; }
    void Recycle() override;
    // The button: runs the slot kind's cheat with cheatValue.
    void OnBtnCheat();
};

}  // namespace UI
