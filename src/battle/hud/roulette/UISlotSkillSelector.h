// UI::UISlotSkillSelector: one column of the level-up roulette: its reel, the name running past
// while it spins, and once stopped the skill's picture, the level it will reach and a tap to choose it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine

namespace UI {

class UIText;
class UISkillRulletController;

class UISlotSkillSelector : public engine::Component {
public:
    static constexpr float kUnselectedScale = 0.9f;

    engine::Ref<engine::Object> fxSelected;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> frame;
    engine::Ref<UIText> txtName;
    engine::Ref<UIText> txtLv;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Button> btnSlot;
    engine::Ref<UISkillRulletController> rullet;
    std::string skillId;
    int32_t slotIdx = 0;
    std::function<void(UISlotSkillSelector*)> onChoose;
    std::function<void()> onSnapped;

    void OnCreate() override;

    void Init(int32_t index, std::function<void(UISlotSkillSelector*)> choose, const std::string& selectedId,
              const std::vector<std::string>& samples);
    void Spin(std::function<void()> snapped);
    void Snapped();
    // Picture, name and "Lv.{0}" of the level the skill reaches when taken.
    void Refresh();
    void OnBtnSlot();
    void ToggleSelected(bool isOn);
    // The name of the skill running past while the reel turns.
    void Scrolled(const std::string& id);
    void Skip();
    void Fin();
};

}  // namespace UI
