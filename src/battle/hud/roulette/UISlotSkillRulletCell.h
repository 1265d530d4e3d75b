// UI::UISlotSkillRulletCell: one picture on a roulette reel, a pooled list slot of the template
// "UISlotSkillRulletCell".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/slot/UISlot.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace UI {

// What a reel cell shows: its place on the strip and its skill (empty for a blank cell).
struct UISkillRulletData {
    int32_t idx = 0;
    std::string skillId;
};

class UISlotSkillRulletCell : public UISlot {
public:
    static constexpr const char* TEMPLATE = "UISlotSkillRulletCell";

    engine::Ref<engine::Image> slotImage;
    UISkillRulletData data;

    // A cell from the list-slot pool under holder, set to (idx, skillId); null when the pool has
    // none (logged by the pool).
    static UISlotSkillRulletCell* Gen(int32_t idx, const std::string& skillId, engine::Object* holder);
    // With an id the image shows the skill's picture in white; without one it is fully clear.
    void Init(int32_t idx, const std::string& skillId);
};

}  // namespace UI
