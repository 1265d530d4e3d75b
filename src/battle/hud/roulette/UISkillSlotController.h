// UI::UISkillSlotController: the three roulette columns of the level-up pick: draws the picks from
// the chapter's skills, starts the columns one after another and, when all have stopped, selects
// the first and shows every column's skill.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/hud/roulette/SkillRandomizer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace UI {

class UIText;
class UISlotSkillSelector;

class UISkillSlotController : public engine::Component {
public:
    static constexpr int32_t SAMPLE_COUNT = 4;  // decoys on each reel
    static constexpr int32_t kColumns = 3;
    static constexpr float SlotStartTerm = 0.5f;  // seconds between column starts
    static constexpr const char* SFX_SPIN = "20120";
    static constexpr const char* SFX_STOP = "20130";
    static constexpr const char* kFewSkillsWarning = "UserSkill 선택 모수가 3개 미만!!";

    std::array<engine::Ref<UISlotSkillSelector>, kColumns> slots;
    engine::Ref<UIText> txtDesc;
    std::vector<std::string> picks;     // in the order drawn; the first is preselected
    std::vector<std::string> nonPicks;  // one column's decoys, reused
    SkillRandomizer randomizer;
    std::string curSkillId;
    std::function<void()> onAllStopped;
    int32_t spinningCount = 0;
    engine::Routine co;

    // Draws the picks and prepares one column per pick. Columns left without a pick (fewer than
    // three skills can be offered) are hidden and take no part in the spin.
    void Init(std::function<void()> callback);
    // The chapter's skills that can still be offered, by pick rate; up to three distinct picks.
    void PickSkills();
    void Spin();
    void OnSnapped();
    void OnSelectSkill(UISlotSkillSelector* column);
    void Skip();
    void Fin();

    // The columns that hold a pick, in column order.
    int32_t FilledColumns() const { return static_cast<int32_t>(picks.size()); }

private:
    engine::Routine SpinCo();
    // Selects the first column, shows every column's skill and tells the popup.
    void AllStopped();

    bool starting = false;  // the spin routine is still starting columns
};

}  // namespace UI
