// UI::UIPauseSkillListController: the pause popup's list of the skills taken in this battle, with
// their levels; tapping an entry selects it and shows its tooltip, tapping it again hides both.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/hud/pause/UISlotSkillPause.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "ui/IUIPart.h"

class DicInt;

namespace UI {

class UISkillToolTip;

class UIPauseSkillListController : public engine::Component, public IUIPart {
public:
    engine::Ref<engine::Object> holder;  // the list's parent
    std::vector<engine::Ref<UISlotSkillPause>> slots;
    engine::Ref<UISkillToolTip> toolTip;
    int32_t curSlotIdx = -1;  // the selected entry, -1 for none

    UIPauseSkillListController() = default;
    // A copy (a template instantiated) keeps its holder and tooltip, with no entries.
    UIPauseSkillListController(const UIPauseSkillListController& other);

    void OnOpened(const UIParamPtr& param) override;
    void OnClosed() override;
    void RefreshUI(const UIParamPtr& /*param*/) override {}

    // One entry per skill of the battle, in the order the skills were taken.
    void GenerateList();
    void OnClick(const UISlotSkillPause::Data& data);

protected:
    // The battle's skill levels (skill id -> level); null while the battle has no perk manager.
    virtual const DicInt* SkillLevels() const;

private:
    void RecycleAll();
};

}  // namespace UI
