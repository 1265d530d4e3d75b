// PowerFan: the charge, the facing check, the wind's timed stop, its ticks and the wind buffs.
#include "battle/traps/Push/PowerFan.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/Blade/BladeHits.h"
#include "battle/traps/Skill/Skill.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "data/tables/Rules.h"
#include "engine/core/Object.h"
#include "engine/routine/TimedCalls.h"

using TrapAI::State;
using TrapAI::StateMachine;

namespace {

// The monster's weight stat cut to an integer; 0 without stats.
int32_t WeightOf(const Monster& monster) {
    const BattleEntity* battle = monster.battle.Get();
    if (battle == nullptr || battle->stats == nullptr) return 0;
    // The cut decides borderline cases in BlowFan: a weight of 4.9 becomes 4 and still passes
    // under a limit of 5.
    return static_cast<int32_t>(std::trunc(battle->stats->stats.Get(STAT::Weight)));
}

}  // namespace

bool PowerFan::Over() const {
    return BladeHits::IsStageOver(_halted);
}

void PowerFan::Activate(const TrapData& trapData, glm::vec3 pos) {
    // Cleared before anything else, since a reused fan may have ended its last use in die, and the
    // idle update does nothing while Over holds.
    _halted = false;
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    // Only leaving the zone is listened to. A wind buff is given by OnHitByTick, so a monster
    // walking in between two ticks gets it at the next one.
    if (TargetChecker* zone = targetChecker.Get())
        zone->Activate(nullptr, [this](Monster* monster) { OnExitZone(monster); });
}

void PowerFan::DeActivate() {
    // The timed calls, the running wind and the buffs all refer back to this fan, so they are
    // ended before the base lets it go.
    ClearFire();
    RemoveAllBuff();
    Trap::DeActivate();
}

// One blow goes round the states like this: idle charges and calls Action, Fire enters attack, the
// attack animation's hit event calls OnFire, and after the wind's time StopFire forces stop, which
// leads back to idle. Attack has no update of its own, so without that hit event nothing here
// moves the fan on.
void PowerFan::SetAIState() {
    AreaKit::RegisterStates(
        *this, {StateMachine::New(
                    State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                    [this] {
                        if (Over()) return;
                        if (TrapActionCounter* counter = action.Get()) counter->Charge();
                        Action();
                    },
                    nullptr),
                StateMachine::New(
                    State::attack,
                    [this] {
                        AreaKit::PlayStateAnim(*this, State::attack, false);
                        // Emptied as the attack starts; charging resumes only in stop and idle, so
                        // the wind's own time does not count towards the next blow.
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                    },
                    nullptr, nullptr),
                StateMachine::New(
                    State::stop,
                    [this] {
                        // OnFire has already spent the use, but the worn-out check waits until
                        // here, so the last wind blows for its full time.
                        if (CheckRecycle()) return;
                        TrapRenderEntity* drawing = render.Get();
                        if (drawing == nullptr) return;
                        // The animation may end after the fan has been recycled, stunned or
                        // halted. The reference and the checks in the callback let it act only on
                        // a live fan that is still in stop.
                        engine::Ref<PowerFan> self(this);
                        drawing->PlayAnim(BladeHits::Anim(*this, &Tables::TrapAnimData::stop), false, [self] {
                            PowerFan* fanTrap = self.Get();
                            if (fanTrap == nullptr || fanTrap->Over() || fanTrap->isRecycled) return;
                            TrapAI::TrapAIEntity* brain = fanTrap->ai.Get();
                            if (brain != nullptr && brain->curState == State::stop)
                                brain->Transition(State::idle, false);
                        });
                    },
                    [this] {
                        TrapActionCounter* counter = action.Get();
                        if (counter == nullptr || Over()) return;
                        counter->Charge();
                        // There are two ways back to idle: the end of the stop animation or a full
                        // counter, whichever comes first. If the animation wins, idle goes on
                        // charging and Action holds fire until the counter is ready.
                        if (counter->isReady()) {
                            if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, false);
                        }
                    },
                    nullptr),
                StateMachine::New(
                    State::stun,
                    [this] {
                        if (CheckRecycle()) return;
                        AreaKit::PlayStateAnim(*this, State::stun, true);
                        if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                        // Besides ending the wind, this cancels the pending StopFire, which would
                        // otherwise force the stunned fan into stop.
                        ClearFire();
                    },
                    nullptr, nullptr),
                // A pending stop would bring the fan back to stop and idle, and the ticks would hurt and
                // push on, after the stage has ended.
                StateMachine::New(
                    State::die,
                    [this] {
                        // Stays set until the next Activate, so a late hit event or animation end
                        // finds Over true and starts nothing.
                        _halted = true;
                        ClearFire();
                    },
                    nullptr, nullptr)});
}

void PowerFan::Action() {
    const TrapActionCounter* counter = action.Get();
    const TargetChecker* zone = targetChecker.Get();
    if (counter == nullptr || zone == nullptr || !counter->isReady() || zone->targets.empty()) return;
    const glm::vec3 at = position();
    if (zone->HasTargetOnRightDirection(glm::vec2(at.x, at.y), isFacingRight)) Fire();
}

void PowerFan::Fire() {
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::attack, false);
}

void PowerFan::OnFire() {
    if (Over()) return;
    // A repeated hit event must not leave an earlier wind, its ticks or its stop running beside
    // the new one.
    ClearFire();
    const Tables::Trap::Data* row = data.tblTrap();
    if (row == nullptr) return;

    const std::string prefab = row->GetSkillPrefab();
    if (Skill* made = PoolFactory::GenerateSkill<Skill>(prefab, AreaKit::EffectHolder())) {
        Skill::Data record = Skill::Data::New(row->skillId)
                                 .Set(_dmgPerSec(), _duration(), 0.0f, _tick(), 0.0f)
                                 .Set(this, nullptr);
        made->Init(record);
        const engine::Object* blades = fanHolder.Get();
        made->Activate(blades != nullptr ? blades->Tf().Position() : position());
        // The flip has to follow Activate, because Fan::Activate sets the scale back to 1 and
        // would undo the mirroring.
        made->Flip(!isFacingRight);
        fan = made;
    }
    // These calls stand outside the block above on purpose of the rules, not the look: even when
    // no wind object could be made, the zone is hit, the blow ends on time and a use is spent.
    engine::TimedCalls::Invoke(*this, kStopFire, &PowerFan::StopFire, _duration());
    engine::TimedCalls::InvokeRepeating(*this, kOnHitByTick, &PowerFan::OnHitByTick, 0.0f, _tick());
    WornOut();
}

void PowerFan::StopFire() {
    // The wind is cleared before the stage check, so it goes away even when the stage is over and
    // no state change follows.
    ClearFire();
    if (Over()) return;
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::stop, true);
}

void PowerFan::ClearFire() {
    engine::TimedCalls::Cancel(*this, kStopFire);
    ClearFanning();
}

void PowerFan::ClearFanning() {
    if (Skill* running = fan.Get()) running->Recycle();
    // Forgotten once recycled, so a later clear cannot recycle a pooled object that may by then
    // serve another trap.
    fan = nullptr;
    engine::TimedCalls::Cancel(*this, kOnHitByTick);
    RemoveAllBuff();
}

void PowerFan::OnHitByTick() {
    // The stage may have ended without the fan being stopped: the wind ends here.
    if (Over()) {
        ClearFire();
        return;
    }
    TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return;
    // A tick's share of the total: with 60 damage, 3 seconds of wind and a 0.5 second tick, that
    // is 20 a second and 10 a hit.
    const float damage = _dmgPerSec() * _tick();
    zone->ForEachToCopyLists([this, damage](Monster* monster) {
        // Asked at each monster's turn, so one that stopped being active during this same tick is
        // passed over.
        if (!monster->IsActivating()) return;
        monster->TakeDamage(AreaKit::ZoneHit(*this, damage));
        BlowFan(monster);
    });
}

void PowerFan::BlowFan(Monster* monster) {
    BuffContainer* held = AreaKit::BuffsOf(monster);
    if (held == nullptr) return;
    if (WeightOf(*monster) >= Tables::Rules::Db().data.powerFanWeight) return;
    // Ticks repeat while the wind blows, so without this test a monster would be given a new wind
    // at each one. Only this fan's winds are compared; another fan's wind does not block it.
    for (const engine::Ref<Buff::BuffBase>& entry : buffs)
        if (held->HasBuff(entry.Get())) return;
    Logic_Battle* rules = Logic_Battle::In();
    if (rules == nullptr) return;
    // The sign is the wind's direction: a Slow stat of 0.3 gives 0.3 when facing right and -0.3
    // when facing left.
    const float power = isFacingRight ? data.Get(STAT::Slow) : -data.Get(STAT::Slow);
    Buff::BuffBase* wind = rules->AffectBuff(Buff::Kind::Wind, power, this, monster, Buff::BuffTag::Single);
    if (wind == nullptr) return;
    // The listener keeps the list true to the winds still running, also when a buff ends by
    // itself.
    wind->onRemoved.Add({this, &PowerFan::OnRemovedBuff});
    buffs.emplace_back(wind);
}

void PowerFan::OnExitZone(Monster* monster) {
    BuffContainer* held = AreaKit::BuffsOf(monster);
    if (held == nullptr) return;
    for (const engine::Ref<Buff::BuffBase>& entry : buffs) {
        Buff::BuffBase* wind = entry.Get();
        if (wind != nullptr && held->HasBuff(wind)) {
            wind->Remove();  // its removal callback takes it off the list
            // The removal has just erased an entry from the list being walked, so the loop must
            // not go on. One removal is enough, as BlowFan gives a monster no second wind while it
            // holds one.
            return;
        }
    }
}

void PowerFan::OnRemovedBuff(Buff::BuffBase* buff) {
    auto found = std::find_if(buffs.begin(), buffs.end(), [buff](const engine::Ref<Buff::BuffBase>& entry) {
        return entry.Get() == buff;
    });
    // A buff that is not listed is ignored, so a late or repeated callback does no harm to the
    // list.
    if (found != buffs.end()) buffs.erase(found);
}

void PowerFan::RemoveAllBuff() {
    // Each removal calls back OnRemovedBuff, which shortens the list: walk a copy.
    const std::vector<engine::Ref<Buff::BuffBase>> given = buffs;
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (Buff::BuffBase* wind = it->Get()) wind->Remove();
    // Drops what the callbacks did not take off, such as entries whose buff no longer exists.
    buffs.clear();
}

float PowerFan::_dmgPerSec() const {
    // The trap's damage is the total for a whole blow, so a longer wind hurts less per second, not
    // more overall.
    return data.damage() / _duration();
}

float PowerFan::_duration() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt1 : 0.0f;
}

float PowerFan::_tick() const {
    const Tables::Trap::Data* row = data.tblTrap();
    return row != nullptr ? row->skill_opt2 : 0.0f;
}
