// MonsterAnimEventEntity: the dispatch of the skeleton's events and what each one does.
#include "battle/world/MonsterAnimEventEntity.h"

#include <optional>
#include <set>
#include <string>
#include <utility>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "app/sound/SoundMan.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/world/AIEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/tables/Fx.h"
#include "data/tables/Monster.h"
#include "data/tables/MonsterActive.h"
#include "data/tables/MonsterEnums.h"
#include "engine/core/Object.h"
#include "engine/render/skeleton/BoneFollower.h"
#include "engine/text/EnumNames.h"
#include "foundation/LogEx.h"
#include "foundation/RunState.h"

namespace {

// Takes a pointer to a StageHolder member, so one null-checked path serves both the effect holder
// and the skill holder. Null comes back when the stage manager, its holders or the chosen anchor
// is missing, and the callers hand that null on to PoolFactory.
engine::Object* Holder(engine::Ref<engine::Object> StageHolder::*holder) {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? (holders->*holder).Get() : nullptr;
}

Controller::MovementController* MovementOf(const Monster* monster) {
    const ControlEntity* control = monster != nullptr ? monster->control.Get() : nullptr;
    return control != nullptr ? control->movement.Get() : nullptr;
}

// A monster without an AI counts as not moving, so its walk events do nothing.
bool InMove(const Monster* monster) {
    const AIEntity* ai = monster != nullptr ? monster->ai.Get() : nullptr;
    return ai != nullptr && ai->IsCurrentState(Fsm::State::Move);
}

using Handler = void (MonsterAnimEventEntity::*)();

Handler HandlerOf(const std::string& eventName) {
    // Names must match exactly. The entries point to virtual methods, so calling one through the
    // object runs a subclass's override.
    static const std::pair<const char*, Handler> kHandlers[] = {
        {"attack_hit_01", &MonsterAnimEventEntity::attack_hit_01},
        {"attack_sfx_01", &MonsterAnimEventEntity::attack_sfx_01},
        {"move_play_01", &MonsterAnimEventEntity::move_play_01},
        {"move_stop_01", &MonsterAnimEventEntity::move_stop_01},
        {"action_skill_01", &MonsterAnimEventEntity::action_skill_01},
        {"action_skill_02", &MonsterAnimEventEntity::action_skill_02},
    };
    for (const auto& [name, handler] : kHandlers) {
        if (eventName == name) return handler;
    }
    return nullptr;
}

}  // namespace

// The reference outlives Fin, which clears only the callback, because Init is not repeated for a
// pooled instance.
void MonsterAnimEventEntity::Init(Monster* owner) {
    monster_ = owner;
}

void MonsterAnimEventEntity::Fin() {
    onSkillEvent = nullptr;
}

// The cast relies on Init, or a copy of an initialised entity, being the only source of monster_.
// The result can be null, so each caller checks it.
Monster* MonsterAnimEventEntity::monster() const {
    return static_cast<Monster*>(monster_.Get());
}

void MonsterAnimEventEntity::OnAnimEventCall(const std::string& eventName) {
    // Only the start of the name counts here: "sfx_a" begins with "sfx", fails this test and goes
    // on to the sound test. A name shorter than the prefix simply compares unequal.
    if (eventName.compare(0, kFxPrefix.size(), kFxPrefix) == 0) {
        DoFx(eventName);
        return;
    }
    // The mark may stand anywhere, so "die_sfx_01" is a sound event. This test precedes the
    // handler lookup, so a name holding the mark never reaches the table.
    if (eventName.find(kSfxMark) != std::string::npos) {
        DoSfx(eventName);
        return;
    }
    if (Handler handler = HandlerOf(eventName)) {
        (this->*handler)();
        return;
    }
    // Named by the art: an unknown one is reported once, not at every pass of a looping animation.
    struct Reported {
        std::set<std::string> names;
    };
    // insert reports true only when the name was not yet in the set. The set is not a member, so
    // monsters sharing an animation do not each repeat the warning.
    if (RunState<Reported>().names.insert(eventName).second)
        LogEx::W(Log::Battle, "MonsterAnimEventEntity: no handler for the animation event {0}", eventName);
}

// A follower already set is returned as it is. Otherwise one is made, bound to the drawn skeleton
// and kept for later effects. When there is no figure yet, nothing is stored, so the next effect
// tries again.
engine::BoneFollower* MonsterAnimEventEntity::BoneFollower() {
    if (engine::BoneFollower* follower = fxBoneFollower.Get()) return follower;
    const Monster* owner = monster();
    const RenderEntity* render = owner != nullptr ? owner->render.Get() : nullptr;
    const SkeletonAnimRenderer* drawing = render != nullptr ? render->skeleton.Get() : nullptr;
    engine::SkeletonAnimation* figure = drawing != nullptr ? drawing->GetSkeletonAnimation() : nullptr;
    if (figure == nullptr) return nullptr;
    auto* follower = engine::Object::Create("fxBoneFollower", Owner())->AddComponent<engine::BoneFollower>();
    follower->SetSkeleton(figure);
    fxBoneFollower = follower;
    return follower;
}

void MonsterAnimEventEntity::DoFx(const std::string& eventName) {
    const Monster* owner = monster();
    if (owner == nullptr) return;
    const Tables::Fx::Data* row = Tables::Fx::Get(eventName);  // logs a missing row
    if (row == nullptr) return;
    engine::Object* anchor = nullptr;
    // Stays false unless the bone is found, so an effect that falls back to the body is not
    // attached even when its row asks to follow.
    bool follow = false;
    if (!row->animBoneName.empty()) {
        engine::BoneFollower* follower = BoneFollower();
        if (follower != nullptr && follower->SetBone(row->animBoneName)) {
            anchor = follower->Owner();
            follow = row->isFollow;
        } else {
            LogEx::W(Log::Battle, "Monster {0}: effect {1} has no bone {2}; shown at the body", owner->id,
                     eventName, row->animBoneName);
        }
    }
    // Reached both when the row names no bone and when the named bone could not be used. A monster
    // without a body transform shows the effect at its own object.
    if (anchor == nullptr) {
        engine::Transform* body = owner->body();
        anchor = body != nullptr ? &body->Owner() : owner->Owner();
    }
    ParticleFx* fx = PoolFactory::GenerateFx(eventName, Holder(&StageHolder::fxHolder), true);
    if (fx == nullptr) return;
    // The anchor's position is read once, at the start; only SetFollow below ties the effect to
    // the anchor afterwards.
    fx->Activate(anchor->Tf().Position(), 0.0f);
    if (follow) fx->SetFollow(anchor);
}

void MonsterAnimEventEntity::DoSfx(const std::string& eventName) {
    const Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    if (row == nullptr) return;
    // The part before the first underscore: "die_sfx_01" gives "die", while "sfx_die" gives "sfx"
    // and plays nothing. Without an underscore the whole name is the prefix.
    const std::string prefix = eventName.substr(0, eventName.find('_'));
    if (prefix != engine::EnumName(Tables::MonsterAnimKind::die) || row->sfxDie.empty()) return;
    PlaySfx(row->sfxDie);
}

void MonsterAnimEventEntity::PlaySfx(const std::string& soundId) {
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(soundId, 0, false);
}

void MonsterAnimEventEntity::MeleeAttack() {
    Monster* owner = monster();
    if (AIEntity* ai = owner != nullptr ? owner->ai.Get() : nullptr) ai->OnAttackMelee();
}

void MonsterAnimEventEntity::attack_hit_01() {
    Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    if (row == nullptr) return;
    // An empty bullet column is what marks a melee monster, so it never tries the Fire active
    // below.
    if (row->bullet.empty()) {
        MeleeAttack();
        return;
    }
    MonsterActiveEntity* actives = owner->activeController.Get();
    // A Fire active that runs replaces the ordinary bullet. When none is ready, because its usages
    // are spent or its delay still runs, DoActive returns false and the bullet is fired as usual.
    if (actives != nullptr && actives->DoActive(MonsterActiveCondition::Fire)) return;
    std::string error;
    const std::optional<std::string> bulletTemplate = row->TryGetBulletPrefab(&error);
    if (!bulletTemplate) {
        LogEx::E(Log::Battle, "Monster {0}: no bullet to fire: {1}", owner->id, error);
        return;
    }
    FireBullet(owner->fireTrf(), *bulletTemplate);
}

void MonsterAnimEventEntity::FireBullet(engine::Transform* fireTrf, const std::string& bulletTemplate) {
    Monster* owner = monster();
    if (AIEntity* ai = owner != nullptr ? owner->ai.Get() : nullptr)
        ai->OnAttackFire(fireTrf, bulletTemplate);
}

void MonsterAnimEventEntity::move_play_01() {
    const Monster* owner = monster();
    // Without this test, a walk event arriving in another state would set the monster moving.
    if (!InMove(owner)) return;
    if (Controller::MovementController* movement = MovementOf(owner)) movement->SetMove();
}

void MonsterAnimEventEntity::move_stop_01() {
    const Monster* owner = monster();
    if (!InMove(owner)) return;
    if (Controller::MovementController* movement = MovementOf(owner)) movement->SetStop();
}

void MonsterAnimEventEntity::action_skill_01() {
    SpawnSkill(0);
}

void MonsterAnimEventEntity::action_skill_02() {
    SpawnSkill(1);
}

// activeIndex is a position in the row's list of actives, not an id. With one active listed,
// action_skill_02 passes 1, fails the range check and returns. Such early returns also skip
// onSkillEvent.
void MonsterAnimEventEntity::SpawnSkill(size_t activeIndex) {
    Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    if (row == nullptr || activeIndex >= row->actives.size()) return;
    const Tables::MonsterActive::Data* active = Tables::MonsterActive::Get(row->actives[activeIndex]);
    const MonsterActiveEntity* actives = owner->activeController.Get();
    // The check is by condition, since the built actives are keyed by condition rather than by id.
    if (active == nullptr || actives == nullptr || !actives->HasActive(active->condition)) return;

    std::string error;
    // A failure becomes an empty template name and is logged, but the method carries on so that
    // the callback at the end still runs.
    const std::string skillTemplate = active->TryGetSkillPrefab(&error).value_or(std::string());
    if (!error.empty())
        LogEx::E(Log::Battle, "Monster {0}: active {1} has no skill: {2}", owner->id, active->id, error);
    Skill* skill = skillTemplate.empty()
                       ? nullptr
                       : PoolFactory::GenerateSkill<Skill>(skillTemplate, Holder(&StageHolder::skillHoler));
    if (skill != nullptr) {
        Skill::Data data = Skill::Data::New(active->skillId)
                               .Set(owner, nullptr)
                               .Set(active->skill_opt_str, active->skill_opt_int)
                               .Set(active->skill_opt_float_1, active->skill_opt_float_2);
        // The skill receives its owner and the row's options before Activate places it in the
        // stage.
        skill->Init(data);
        const engine::Transform* body = owner->body();
        skill->Activate(body != nullptr ? body->Position() : owner->position());
    }
    // A skill event counts even when its skill could not be made, so a crouch still ends.
    if (onSkillEvent) {
        // Runs a copy, because the callback may clear or replace onSkillEvent, and destroying a
        // std::function while it executes would pull its captures from under it.
        Action run = onSkillEvent;
        run();
    }
}
