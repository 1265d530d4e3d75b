// The actions of the simple active kinds: bomb, summon, fire, teleport and skill.
#include <memory>

#include "battle/world/AIEntity.h"
#include "battle/world/Active/MonsterActiveBomb.h"
#include "battle/world/Active/MonsterActiveFire.h"
#include "battle/world/Active/MonsterActiveSkill.h"
#include "battle/world/Active/MonsterActiveSummon.h"
#include "battle/world/Active/MonsterActiveTeleport.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Monster.h"
#include "foundation/LogEx.h"

namespace {

// Each OnDoAction here turns the active's table row (data.tbl) into one effect on the monster.
// Bomb and summon fill a Skill::Data record and hand it to SpawnSkill, the bomb at the body's
// position and the summon at the monster's own. Fire passes its numbers to the monster's AIEntity,
// while teleport and skill fill a state-data object and request the state change themselves. A
// null monster makes each of them return without doing anything.
glm::vec3 BodyPosition(const Monster& monster) {
    const engine::Transform* body = monster.body();
    return body != nullptr ? body->Position() : monster.position();
}

}  // namespace

void MonsterActiveBomb::OnDoAction(Monster* monster, Unit* /*param*/) {
    if (monster == nullptr) return;
    Skill::Data record = Skill::Data::New(data.tbl.skillId)
                             .Set(monster, nullptr)
                             .Set(SkillDamage(monster), 0.0f, data.tbl.skill_opt_float_1, 0.0f, 0.0f);
    SpawnSkill(record, BodyPosition(*monster));
}

void MonsterActiveSummon::OnDoAction(Monster* monster, Unit* /*param*/) {
    if (monster == nullptr) return;
    Skill::Data record = Skill::Data::New(data.tbl.skillId)
                             .Set(monster, nullptr)
                             .Set(data.tbl.skill_opt_str, data.tbl.skill_opt_int);
    SpawnSkill(record, monster->position());
}

void MonsterActiveFire::OnDoAction(Monster* monster, Unit* /*param*/) {
    // Folds two cases into one test: no monster and a monster without an AI both leave ai null and
    // fire nothing.
    AIEntity* ai = monster != nullptr ? monster->ai.Get() : nullptr;
    if (ai == nullptr) return;
    BulletSkillData skill;
    skill.damage = SkillDamage(monster);
    skill.duration = data.tbl.skill_opt_float_1;
    ai->OnAttackSkillFire(monster->fireTrf(), data.tbl.skill_opt_str, skill);
}

void MonsterActiveTeleport::OnDoAction(Monster* monster, Unit* param) {
    if (monster == nullptr) return;
    if (param == nullptr) {
        LogEx::E(Log::Battle, "MonsterActive {0}: teleport without a unit to pass", data.activeId);
        return;
    }
    auto teleport = std::make_shared<Fsm::TeleportData>();
    const float dir = monster->IsFacingRight() ? 1.0f : -1.0f;
    // The side depends on the monster's facing, not on where it stands: with the unit at x 3.0, a
    // monster facing right lands at 4.2 and one facing left at 1.8. Height and depth are the
    // unit's.
    teleport->targetPos = param->position() + glm::vec3(dir * 1.2f, 0.0f, 0.0f);
    teleport->teleportDelay = data.tbl.skill_opt_float_1;
    monster->ChangeState(Fsm::State::Teleport, teleport, true);
}

void MonsterActiveSkill::OnDoAction(Monster* monster, Unit* /*param*/) {
    if (monster == nullptr || !monster->IsActivating()) return;
    auto skill = std::make_shared<Fsm::SkillData>();
    skill->isLoop = false;
    skill->skillIdx = data.tbl.skillIdx;
    monster->ChangeState(Fsm::State::Skill, skill, true);
}
