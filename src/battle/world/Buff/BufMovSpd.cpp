// BufMovSpd: the area speed-up burst of a monster skill.
#include "battle/world/Buff/BufMovSpd.h"

#include <string>
#include <vector>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Monster.h"
#include "data/tables/Skill.h"
#include "foundation/LogEx.h"

namespace {

// Runs one burst per activation and then gives the skill back. Activate lets the base class place
// the skill, and Burst takes the land monsters around the caster from the stage's finder, hands
// each a timed speed buff through Logic_Battle and plays the effects. The caster and the numbers
// are read from the skill's record, so that has to be filled before Activate. Effects get the
// stage's fxHolder as parent, or null when there is no stage.
engine::Object* EffectHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->fxHolder.Get() : nullptr;
}

}  // namespace

void BufMovSpd::Build(engine::Object& root) {
    root.AddComponent<BufMovSpd>();
}

void BufMovSpd::Activate(glm::vec3 pos) {
    Skill::Activate(pos);
    Burst();
}

void BufMovSpd::Burst() {
    Unit* caster = data.owner.Get();
    const Tables::SkillData* row = data.tbl();
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    if (caster != nullptr && stage != nullptr) {
        // Copied: the finder's list is overwritten by the next query, and buffs may query.
        const std::vector<Unit*> found = stage->finder.GetUnitsInDistanceWithLocateType(
            Unit::Kind::monster, caster->Owner()->Tf().Position(), range(), LocateType::land);
        // Held as Refs because buffing one monster can affect others: a unit that is gone by its
        // turn reads as null and is skipped.
        std::vector<engine::Ref<Unit>> targets(found.begin(), found.end());
        for (const engine::Ref<Unit>& entry : targets) {
            Unit* unit = entry.Get();
            if (unit == nullptr || unit == caster) continue;
            auto* monster = dynamic_cast<Monster*>(unit);
            if (monster == nullptr || !monster->IsActivating()) continue;
            Logic_Battle::In()->AffectBuff(Buff::Kind::MovSpdUp, power(), duration(), caster, monster,
                                           Buff::BuffTag::Timeout);
            if (row != nullptr && !row->hitFx.empty()) ShowHitFx(monster, row->hitFx);
        }
    } else if (caster == nullptr) {
        LogEx::W(Log::Battle, "BufMovSpd {0}: no caster, nobody is sped up", data.id);
    }
    // Needs only the caster and a burstFx id, so the effect also plays when no monster was in
    // range.
    if (row != nullptr && !row->burstFx.empty() && caster != nullptr) {
        if (ParticleFx* fx = PoolFactory::GenerateFx(row->burstFx, EffectHolder(), false))
            fx->Activate(caster->Owner()->Tf().Position(), 0.0f);
    }
    // Reached on every path, so a burst without a caster or a stage also returns its skill.
    Recycle();
}

// By now the buff has been given, so a missing head holder or effect costs only the visual. The
// scale stays as generated when the monster has no table row.
void BufMovSpd::ShowHitFx(Monster* monster, const std::string& fxId) const {
    engine::Transform* follow = monster->headUpDisplayHolder();
    if (follow == nullptr) return;
    ParticleFx* fx = PoolFactory::GenerateFx(fxId, EffectHolder(), false);
    if (fx == nullptr) return;
    fx->Activate(follow->Position(), 0.0f);
    const Tables::Monster::Data* monsterRow = monster->tbl();
    if (monsterRow != nullptr) fx->SetScale(monsterRow->fxSize);
    fx->SetFollow(&follow->Owner());
}
