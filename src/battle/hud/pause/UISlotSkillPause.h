// UI::UISlotSkillPause: one entry of the pause popup's skill list: the icon, name and level of a
// skill taken in this battle; tapping it reports its data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"
#include "ui/slot/UISlot.h"

namespace engine {
class Animator;
class Button;
class Image;
}  // namespace engine

namespace UI {

class UIText;

class UISlotSkillPause : public UISlot {
public:
    static constexpr const char* kTemplate = "UISlotSkillPause";

    struct Data {
        int32_t index = 0;  // place in the list, from 0
        int32_t lv = 0;
        std::string id;  // skill id
    };
    enum class State : int32_t { idle = 0, selected = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, idle, selected)
    using OnClick = std::function<void(const Data&)>;

    engine::Ref<engine::Image> icon;
    engine::Ref<UIText> txtName;
    engine::Ref<UIText> txtLv;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> anim;
    Data data;
    OnClick onClick;
    State state = State::idle;  // the last state set

    UISlotSkillPause() = default;
    // A copy (a template instantiated) keeps the widgets only.
    UISlotSkillPause(const UISlotSkillPause& other);

    void OnCreate() override;
    // An entry from the pool under holder with the data and callback; null when the pool has none.
    static UISlotSkillPause* Gen(const Data& data, engine::Object* holder, OnClick onClick);
    void Init(const Data& entry, OnClick callback);
    void Refresh();
    void OnBtnClick();
    void Recycle() override;
    // Fires the state's animator trigger ("idle", "selected").
    void SetState(State newState);
};

}  // namespace UI
