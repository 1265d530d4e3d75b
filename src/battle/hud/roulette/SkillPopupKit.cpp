// UI::SkillPopupKit: the battle's user skills as the skill popups reach them.
#include "battle/hud/roulette/SkillPopupKit.h"

#include "battle/hud/skillexp/Pop_UserSkillDesc.h"
#include "battle/world/UserSkillMan.h"
#include "data/tables/UserSkill.h"
#include "foundation/LogEx.h"

namespace UI {

namespace {

// Gives the skill popups access to battle levels and to the skill table, with empty results where
// either is absent. Levels go through BattleData, which needs a manager in the scene; texts and
// pictures go through Row, which needs a loaded table. Grant uses both: it adds the skill to the
// battle data, then opens a toast built from the table row.
const Tables::UserSkill::Data* Row(const std::string& skillId) {
    if (skillId.empty() || !Tables::UserSkill::isLoaded()) return nullptr;
    return Tables::UserSkill::Get(skillId);
}

}  // namespace

// The result points at a member of the manager, so it is valid only while that manager lives.
UserSkillData* SkillPopupKit::BattleData() {
    UserSkillMan* perks = UserSkillMan::In();
    return perks != nullptr ? &perks->data : nullptr;
}

int32_t SkillPopupKit::GetLv(const std::string& skillId) {
    const UserSkillData* data = BattleData();
    return data != nullptr ? data->GetLv(skillId) : 0;
}

bool SkillPopupKit::IsMaxLv(const std::string& skillId) {
    const UserSkillData* data = BattleData();
    return data != nullptr && data->IsMaxLv(skillId);
}

std::string SkillPopupKit::Name(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Row(skillId);
    return row != nullptr ? row->GetName() : std::string();
}

std::string SkillPopupKit::Desc(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Row(skillId);
    return row != nullptr ? row->GetDesc() : std::string();
}

engine::SpritePtr SkillPopupKit::Sprite(const std::string& skillId) {
    const Tables::UserSkill::Data* row = Row(skillId);
    return row != nullptr ? row->GetSprite() : nullptr;
}

// Both refusals come before any change, so false means neither a level nor a toast; who only names
// the caller in the log.
bool SkillPopupKit::Grant(const std::string& skillId, const char* who) {
    if (skillId.empty()) {
        LogEx::W(Log::UI, "{0}: no skill to add", who);
        return false;
    }
    UserSkillData* data = BattleData();
    if (data == nullptr) {
        LogEx::E(Log::UI, "{0}: no user-skill manager in the scene: {1} is not added", who, skillId);
        return false;
    }
    data->AddSkill(skillId);
    ShowToast(skillId);
    return true;
}

void SkillPopupKit::ShowToast(const std::string& skillId) {
    Pop_UserSkillDesc::Open(Sprite(skillId), Name(skillId), Desc(skillId));
}

}  // namespace UI
