// UI::UISlotSkill: a small skill picture with a level label, as the skill bonus offer shows it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace UI {

class UIText;

class UISlotSkill : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<UIText> txtLv;

    // The skill's picture and "Lv.{0}" of lv.
    void Refresh(const std::string& skillId, int32_t lv);
};

}  // namespace UI
