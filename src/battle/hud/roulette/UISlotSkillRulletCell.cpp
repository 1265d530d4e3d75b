// UI::UISlotSkillRulletCell: a reel picture taken from the list-slot pool.
#include "battle/hud/roulette/UISlotSkillRulletCell.h"

#include "app/pools/PoolFactory.h"
#include "data/tables/UserSkill.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "foundation/LogEx.h"

namespace UI {

UISlotSkillRulletCell* UISlotSkillRulletCell::Gen(int32_t idx, const std::string& skillId,
                                                  engine::Object* holder) {
    // The pool holds every kind of list slot: take a slot, then make sure it is a reel cell.
    UISlot* taken = PoolFactory::GenerateUISlot<UISlot>(TEMPLATE, holder);
    if (taken == nullptr) return nullptr;  // logged by the pool
    auto* cell = dynamic_cast<UISlotSkillRulletCell*>(taken);
    if (cell == nullptr) {
        LogEx::E(Log::UI, "UISlotSkillRulletCell: the template {0} is no reel cell", TEMPLATE);
        taken->Recycle();
        return nullptr;
    }
    cell->Init(idx, skillId);
    return cell;
}

void UISlotSkillRulletCell::Init(int32_t idx, const std::string& skillId) {
    data = {idx, skillId};
    engine::Image* image = slotImage.Get();
    if (image == nullptr) return;
    const Tables::UserSkill::Data* row =
        skillId.empty() || !Tables::UserSkill::isLoaded() ? nullptr : Tables::UserSkill::Get(skillId);
    if (row != nullptr) {
        image->SetSprite(row->GetSprite());
        image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
    } else {
        image->SetSprite(nullptr);
        image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    }
}

}  // namespace UI
