// AIEntity: the monster's decisions in Idle and Move, its cool-down, its treasure and its attacks.
#include "battle/world/AIEntity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "app/pools/PoolFactory.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Bullet/BulletSkill.h"
#include "battle/traps/Trap.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/FlyController.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Controller/MuzzleAimer.h"
#include "battle/world/Fsm/FSMState.h"
#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/GD/DamagableData.h"
#include "battle/world/GTimer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "data/tables/GameConfig.h"
#include "data/tables/Rules.h"
#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/LogEx.h"
#include "foundation/STAT.h"

namespace {

// A treasure or the treasure room counts as "here" within this horizontal distance, in units.
constexpr float kLandPickDistance = 0.2f;
// No attack target lies farther than this, in units.
constexpr float kMaxTargetDistance = 999.0f;

// A missing monster, battle entity or stat block reads as 0. For the callers this means no reach,
// no damage and an attack delay that does not charge.
float StatOf(const Monster* monster, STAT stat) {
    const BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    if (battle == nullptr || battle->stats == nullptr) return 0.0f;
    return battle->stats->stats.Get(stat);
}

// The treasure's weight enters the stats; a block never computed (no monster id) has nothing to
// recompute, and a row the tables lack leaves the block as it was (logged).
void ReCalcStats(Monster* monster) {
    BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    if (battle == nullptr || battle->stats == nullptr || battle->stats->MonsterId().empty()) return;
    try {
        battle->stats->ReCalc(false);
    } catch (const std::out_of_range& error) {
        LogEx::E(Log::Battle, "Monster {0}: treasure weight not applied: {1}", monster->id, error.what());
    }
}

MonsterBodyController* BodyOf(const Monster* monster) {
    const ControlEntity* control = monster != nullptr ? monster->control.Get() : nullptr;
    return control != nullptr ? control->bodyCon.Get() : nullptr;
}

Controller::MovementController* MovementOf(const Monster* monster) {
    const ControlEntity* control = monster != nullptr ? monster->control.Get() : nullptr;
    return control != nullptr ? control->movement.Get() : nullptr;
}

// Null while there is no StageMan or it has no stage; the searches below then find nothing.
StageBase* CurrentStage() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->stage.Get() : nullptr;
}

// A monster without a body counts as not grounded, so a land monster then neither attacks nor
// leaves Idle through OnFsmIdle.
bool Grounded(const Monster* monster) {
    const MonsterBodyController* body = BodyOf(monster);
    return body != nullptr && body->State().grounded;
}

bool JustGrounded(const Monster* monster) {
    const MonsterBodyController* body = BodyOf(monster);
    return body != nullptr && body->State().justGrounded;
}

// The activating trap on the monster's floor whose solid box the body is pressed against on the
// side it faces, or null. A monster whose half-width plus half the box's width exceeds its reach
// (a boss: 0.9 + 0.15 against 0.9) stops at such a box before the trap's position comes within
// STAT_Range: the box itself counts as in reach, or the monster could only turn round at that
// trap, for good.
Trap* PressedTrap(const Monster* monster) {
    const MonsterBodyController* body = BodyOf(monster);
    if (body == nullptr) return nullptr;
    const engine::PlatformerState& state = body->State();
    // Only contact on the faced side counts: a trap touching the monster's back is no target.
    const bool pressed = monster->IsFacingRight() ? state.collidingRight : state.collidingLeft;
    const engine::Collider* wall = state.wall.Get();
    engine::Object* wallObject = pressed && wall != nullptr ? wall->Owner() : nullptr;
    Trap* trap = wallObject != nullptr ? wallObject->GetComponent<Trap>() : nullptr;
    // Used by CheckAttackableTargetInAtkRange as an addition to the range search, so it demands
    // the same floor and a trap that is still activating.
    if (trap == nullptr || !trap->IsActivating() || trap->floor != monster->floor) return nullptr;
    return trap;
}

}  // namespace

// The speed scales time: at speed 2 a delay of 1 is filled in half a second.
void AIActionData::Charging(float speed) {
    curDelay += GTimer::dt() * speed;
}

void AIEntity::Init(Monster* owner) {
    MonEntityBase::Init(owner);
    _BindFsmState();
}

// Clears what an earlier activation left behind: a treasure, a target, or the knowledge of the
// treasure room would each send the monster the wrong way from the start. The treasure object
// itself is not touched here.
void AIEntity::Activate() {
    if (fsm != nullptr) fsm->Transition(Fsm::State::Idle, nullptr, true);
    aiData.treasure = nullptr;
    action.Activate(1.0f);
    everBeenTreasureRoom = false;
    const GameConfig& config = GameConfig::InOrDefault();
    // Drawn once per activation, so CheckFlight measures against a steady height while different
    // flyers keep to different ones.
    flyHeight = engine::Random::Range(config.airMinHeight, config.airtMaxHeight);
    _target = nullptr;
}

void AIEntity::Process() {
    if (fsm == nullptr || fsm->curState == nullptr) return;
    fsm->curState->Process();
    // Asked after the state's own step, which may have changed the state: a monster that has just
    // begun an attack tries none of the actives below in this frame.
    if (!IsCurrentState(Fsm::State::Idle) && !IsCurrentState(Fsm::State::Move)) return;
    Logic_Battle* rules = Logic_Battle::In();
    if (rules == nullptr) return;
    // All three are tried in the same frame, whatever the first two did.
    rules->TryMonsterActive(monster(), MonsterActiveCondition::Timer, nullptr);
    rules->TryMonsterActive(monster(), MonsterActiveCondition::NearHpLow, nullptr);
    rules->TryMonsterActive(monster(), MonsterActiveCondition::AroundUnit, nullptr);
}

int32_t AIEntity::GetTreasureWeight() const {
    return HasTreasure() ? Tables::Rules::Db().data.treasureWeight : 0;
}

// Null both when nothing is carried and when the reference no longer leads to a Treasure.
Treasure* AIEntity::GetCarriedTreasure() const {
    return dynamic_cast<Treasure*>(aiData.treasure.Get());
}

// The order matters: the treasure is stored first because its weight enters the stats and its
// presence decides the direction. On floor 2 the monster had been heading 1 and now turns to -1,
// the way out.
void AIEntity::GetTreasure(Treasure* treasure) {
    aiData.treasure = treasure;
    using Fsm::State;
    // These states are left to run to their own end; any other is cut short by a forced Idle, from
    // which the monster decides anew.
    const bool keepState = IsCurrentState(State::Jump) || IsCurrentState(State::JumpDown) ||
                           IsCurrentState(State::JumpUp) || IsCurrentState(State::VerticalMove) ||
                           IsCurrentState(State::Dig) || IsCurrentState(State::Disappear);
    if (!keepState && fsm != nullptr) fsm->Transition(State::Idle, nullptr, true);
    ReCalcStats(monster());
    LookAtDirForCurState();
}

// Only lets go: the treasure object stays as it is, unlike in StolenTreasure. The stats are
// computed again afterwards so that the weight no longer counts.
void AIEntity::DropTreasure() {
    aiData.treasure = nullptr;
    ReCalcStats(monster());
}

void AIEntity::StolenTreasure() {
    // Recycled before the reference is cleared, since GetCarriedTreasure reads that reference.
    if (Treasure* treasure = GetCarriedTreasure()) treasure->Recycle();
    aiData.treasure = nullptr;
    ReCalcStats(monster());
}

void AIEntity::ToggleTreasure(bool isActivate) {
    if (Treasure* treasure = GetCarriedTreasure()) treasure->Toggle(isActivate);
}

// A monster that found the treasure room empty heads back too, although it carries nothing.
AIEntity::SearchWay AIEntity::wayKind() const {
    return HasTreasure() || everBeenTreasureRoom ? SearchWay::WayBack : SearchWay::FindTr;
}

// Odd floors lead out to the right (1), even ones to the left (-1), so the way zigzags from floor
// to floor. Comparing with != 0 keeps this true below zero, where -1 % 2 is -1 in C++.
int32_t AIEntity::GetWayOutDir(int32_t floor) {
    return floor % 2 != 0 ? 1 : -1;
}

// Must stay the exact opposite of GetWayOutDir, or a monster going back would not retrace its way.
int32_t AIEntity::GetDownWayDir(int32_t floor) {
    return floor % 2 != 0 ? -1 : 1;
}

// Without an owner floor 0 is assumed, which counts as even.
int32_t AIEntity::GetDirForCurState() const {
    const Monster* owner = monster();
    const int32_t floor = owner != nullptr ? owner->floor : 0;
    return wayKind() == SearchWay::WayBack ? GetWayOutDir(floor) : GetDownWayDir(floor);
}

void AIEntity::LookAtDirForCurState() {
    if (Controller::MovementController* movement = MovementOf(monster()))
        movement->SetDir(GetDirForCurState());
}

// The target is chosen in one frame and struck in a later one, so this can be null by then; the
// attack methods check it again.
Trap* AIEntity::GetTarget() const {
    return dynamic_cast<Trap*>(_target.Get());
}

bool AIEntity::IsFlying() const {
    const Controller::MovementController* movement = MovementOf(monster());
    const FlyController* fly = movement != nullptr ? movement->fly.Get() : nullptr;
    return fly != nullptr && fly->IsFlying();
}

// Stops once the delay is reached, so waiting longer saves up nothing for a second attack.
void AIEntity::ChargingActionDelay() {
    if (action.curDelay < action.delay) action.Charging(StatOf(monster(), STAT::AtkSpd));
}

// Run at the start of every Idle and Move decision; DoAttack sets the target again, so the aimer
// does not follow a trap the monster is merely walking past.
void AIEntity::ClearAimerTarget() {
    const Monster* owner = monster();
    if (owner == nullptr) return;
    if (MuzzleAimer* aimer = owner->muzzleAimer.Get()) aimer->SetTarget(nullptr);
}

// True means that this frame is settled and the caller must not go on. Height comes first: a flyer
// that is still too low does nothing else. An attack then goes before a loose treasure, and that
// before the treasure room.
bool AIEntity::FlyerChecks() {
    if (!CheckFlight()) return true;
    if (CheckAttackRoutine()) return true;
    if (CheckTreasureInLand()) return true;
    return CheckTreasureRoonInLand();
}

// Idle is the crossroads: when no check takes the frame, the monster goes on to Move. A land
// monster in the air waits here until it lands.
void AIEntity::OnFsmIdle() {
    ChargingActionDelay();
    ClearAimerTarget();
    Monster* owner = monster();
    if (owner == nullptr) return;
    switch (owner->GetLocate()) {
        case LocateType::sky:
            if (FlyerChecks()) return;
            break;
        case LocateType::land:
            if (!Grounded(owner)) return;
            // Landing may mean a new floor, where the direction is the opposite one, so it is
            // worked out again before targets are looked for on the faced side.
            if (JustGrounded(owner)) LookAtDirForCurState();
            // The ground is asked about again after the routine, so a monster that has left it
            // meanwhile is not sent into Move.
            if (CheckAttackRoutine() || !Grounded(owner)) return;
            break;
        default:
            return;
    }
    owner->ChangeState(Fsm::State::Move, nullptr, false);
}

void AIEntity::OnFsmMove() {
    ChargingActionDelay();
    ClearAimerTarget();
    Monster* owner = monster();
    if (owner == nullptr) return;
    if (owner->GetLocate() == LocateType::sky) {
        if (FlyerChecks()) return;
    } else if (owner->GetLocate() == LocateType::land) {
        if (JustGrounded(owner)) LookAtDirForCurState();
        if (CheckAttackRoutine()) return;
    }
    // Reached only when no check took the frame. Otherwise a monster attacking or waiting at a
    // wall would also turn round at it.
    CheckHitWall();
}

// True only for a flyer above its flyHeight. With a height of 2.5, a monster at 2.6 goes on
// deciding, while at 2.5 it asks for Flight again and gets false. One that is not flying starts
// Flight from the ground only; still falling, it just waits.
bool AIEntity::CheckFlight() {
    Monster* owner = monster();
    const MonsterBodyController* body = BodyOf(owner);
    if (IsFlying()) {
        if (body != nullptr && body->State().distanceToGround > flyHeight) return true;
        owner->ChangeState(Fsm::State::Flight, nullptr, false);
        return false;
    }
    if (body != nullptr && body->State().grounded) owner->ChangeState(Fsm::State::Flight, nullptr, false);
    return false;
}

bool AIEntity::CheckAttackableTargetInAtkRange() {
    // Cleared first, so every early return leaves no target of an earlier search behind.
    _target = nullptr;
    _targets.clear();
    Monster* owner = monster();
    StageBase* stage = CurrentStage();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    if (owner == nullptr || stage == nullptr || row == nullptr) return false;
    // The kinds are bits shared with the trap's trapLocateKind: a mask of 3 meets a trap of kind
    // 2, a mask of 1 does not.
    const auto mask = static_cast<int32_t>(row->atkAttribute);
    const int32_t dir = owner->IsFacingRight() ? 1 : -1;
    // The finder's list is shared and overwritten by the next query: copy the matches out.
    const Finder::Units& found = stage->finder.GetUnitsInDistanceX(
        Unit::Kind::trap, owner->position(), StatOf(owner, STAT::Range), owner->floor, *owner->cTrf(), dir);
    // A trap the monster's attack kinds reach by where it stands.
    const auto attackable = [mask](const Trap* trap) {
        const Tables::Trap::Data* trapRow = trap != nullptr ? trap->data.tblTrap() : nullptr;
        return trapRow != nullptr && (static_cast<int32_t>(trapRow->trapLocateKind) & mask) != 0;
    };
    for (Unit* unit : found) {
        if (attackable(dynamic_cast<const Trap*>(unit))) _targets.push_back(unit);
    }
    // Put through the same kind test as the others, and added only when the range search has not
    // already found it.
    if (Trap* pressed = PressedTrap(owner);
        attackable(pressed) && std::find(_targets.begin(), _targets.end(), pressed) == _targets.end())
        _targets.push_back(pressed);
    if (_targets.empty()) return false;
    const glm::vec3 me = owner->position();
    float best = kMaxTargetDistance;
    Unit* nearest = nullptr;
    for (Unit* unit : _targets) {
        const glm::vec3 d = unit->position() - me;
        // Ranked by the full distance although the search goes by x: a trap 3 across and 4 up
        // counts as 5 away.
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance <= best) {  // the later one wins a tie
            best = distance;
            nearest = unit;
        }
    }
    _target = nearest;
    return nearest != nullptr;
}

int32_t AIEntity::RollPercent() const {
    return engine::Random::Range(1, 101);
}

// True means that the frame is taken, by an active, an attack or a wait at a wall; false lets the
// caller go on. It relies on CheckAttackableTargetInAtkRange having stored the target that
// GetTarget then reads.
bool AIEntity::CheckAttackRoutine() {
    Monster* owner = monster();
    const Tables::Monster::Data* row = owner != nullptr ? owner->tbl() : nullptr;
    // Monsters without an attack kind take no targets; they hurt walls by bumping into them in
    // CheckHitWall.
    if (row == nullptr || row->atkAttribute == MonAtkAttribute::None) return false;
    if (owner->GetLocate() == LocateType::land && !Grounded(owner)) return false;
    if (!CheckAttackableTargetInAtkRange()) return false;
    Trap* target = GetTarget();
    if (target == nullptr) return false;
    MonsterActiveEntity* actives = owner->activeController.Get();
    // The actives are tried before the charge is looked at, so they can go off while the normal
    // attack is still cooling down.
    if (actives != nullptr && actives->TryActive(MonsterActiveCondition::Attackable, target)) return true;
    // A wall bars the way, so it is struck whenever the charge is ready, with no AtkRatio roll.
    // Other traps can be walked past: with no charge or a failed roll the monster simply carries
    // on.
    if (target->data.IsWall()) {
        if (actives != nullptr && actives->TryActive(MonsterActiveCondition::Wall, target)) return true;
        if (!action.isReady()) {
            // Wait in front of the wall instead of walking into it.
            owner->ChangeState(Fsm::State::Idle, nullptr, false);
            return true;
        }
    } else {
        if (!action.isReady()) return false;
        // The fraction is cut off: a ratio of 30.9 counts as 30, so rolls up to 30 attack and 31
        // or more do not.
        const auto ratio = static_cast<int32_t>(std::trunc(StatOf(owner, STAT::AtkRatio)));
        if (ratio < RollPercent()) {
            // A failed roll uses up the charge. Without this the roll would be repeated every
            // frame within reach, and almost every trap would be attacked in the end.
            action.Clear();
            return false;
        }
    }
    DoAttack(target);
    return true;
}

bool AIEntity::CheckTreasureInLand() {
    if (HasTreasure()) return false;
    Monster* owner = monster();
    StageBase* stage = CurrentStage();
    if (owner == nullptr || stage == nullptr) return false;
    auto* treasure = dynamic_cast<Treasure*>(stage->finder.GetUnitInDistanceX(
        Unit::Kind::treasure, owner->position(), kLandPickDistance, owner->floor));
    // A treasure that already has an owner is left alone, so two monsters do not take the same
    // one.
    if (treasure == nullptr || treasure->HasOwner()) return false;
    auto data = std::make_shared<Fsm::PickTreasureData>();
    data->treasure = treasure;
    owner->ChangeState(Fsm::State::PickTreasure, data, false);
    return true;
}

// The finder tells whether a room is close by; whether there is anything to take is asked of the
// stage's own treasureRoom.
bool AIEntity::CheckTreasureRoonInLand() {
    if (HasTreasure()) return false;
    Monster* owner = monster();
    StageBase* stage = CurrentStage();
    if (owner == nullptr || stage == nullptr) return false;
    auto* room = dynamic_cast<TreasureRoom*>(stage->finder.GetUnitInDistanceX(
        Unit::Kind::treasureRoom, owner->position(), kLandPickDistance, owner->floor));
    if (room == nullptr) return false;
    const TreasureRoom* stageRoom = stage->treasureRoom.Get();
    if (stageRoom == nullptr || !stageRoom->hasTreasure()) {
        // Remembered for the rest of this activation: wayKind answers WayBack from now on. False
        // is returned because nothing was picked up and the caller may go on.
        everBeenTreasureRoom = true;
        return false;
    }
    auto data = std::make_shared<Fsm::PickTreasureData>();
    data->trRoom = room;
    owner->ChangeState(Fsm::State::PickTreasure, data, false);
    return true;
}

// The last step of a Move decision: a monster without an attack kind first hurts the wall trap it
// touches, then any monster blocked on the side it faces turns round.
void AIEntity::CheckHitWall() {
    Monster* owner = monster();
    MonsterBodyController* body = BodyOf(owner);
    if (body == nullptr) return;
    engine::Collider* wall = body->State().wall.Get();
    if (wall == nullptr) return;
    const Tables::Monster::Data* row = owner->tbl();
    // This is how such a monster wears a wall down: CheckAttackRoutine turns it away, so its Atk
    // is dealt on contact, without a hit effect.
    if (row != nullptr && row->atkAttribute == MonAtkAttribute::None) {
        engine::Object* wallObject = wall->Owner();
        Trap* trap = wallObject != nullptr ? wallObject->GetComponent<Trap>() : nullptr;
        if (trap != nullptr && trap->data.IsWall()) {
            trap->TakeDamage(GD::DamagableData::New(StatOf(owner, STAT::Atk), owner->Owner(),
                                                    GD::FxType::none, GD::DmgType::normal,
                                                    GD::RangeType::melee, std::string()));
        }
    }
    Controller::MovementController* movement = MovementOf(owner);
    if (movement == nullptr) return;
    // The contact must be on the faced side: a monster moving away from a wall still touches it
    // with its back and must not be turned towards it again.
    if (owner->IsFacingRight() && body->State().collidingRight) movement->FlipDirWithMove();
    if (!owner->IsFacingRight() && body->State().collidingLeft) movement->FlipDirWithMove();
}

// Only starts the attack; the damage or the bullet comes later through OnAttackMelee or the fire
// methods, which read the target again. The charge is cleared here, so the next delay runs from
// the start of the attack and not from its hit.
void AIEntity::DoAttack(Trap* target) {
    Monster* owner = monster();
    if (owner == nullptr) return;
    if (MuzzleAimer* aimer = owner->muzzleAimer.Get()) aimer->SetTarget(target);
    auto data = std::make_shared<Fsm::AttackData>();
    data->target = target;
    owner->ChangeState(Fsm::State::Attack, data, false);
    action.Clear();
}

void AIEntity::OnAttackMelee() {
    Monster* owner = monster();
    Trap* target = GetTarget();
    // The trap may have been destroyed or taken away between the start of the attack and its hit;
    // the blow then lands on nothing.
    if (owner == nullptr || target == nullptr || !target->IsActivating()) return;
    const Tables::Monster::Data* row = owner->tbl();
    // Atk is read at the moment of the hit, so a change of stats since the attack began already
    // counts.
    target->TakeDamage(GD::DamagableData::New(StatOf(owner, STAT::Atk), owner->Owner(), GD::FxType::none,
                                              GD::DmgType::normal, GD::RangeType::melee,
                                              row != nullptr ? row->hitFx : std::string()));
}

void AIEntity::OnAttackFire(engine::Transform* fireTrf, const std::string& bulletId) {
    Fire(fireTrf, bulletId, nullptr);
}

void AIEntity::OnAttackSkillFire(engine::Transform* fireTrf, const std::string& bulletId,
                                 const BulletSkillData& data) {
    Fire(fireTrf, bulletId, &data);
}

// Both kinds of shot end here; a null skill means a plain one. The target is checked before the
// pool is asked, so no bullet is taken out for a shot that cannot be fired. The skill data is only
// read during the call, so the caller need not keep it. Null is returned when nothing was fired.
Bullet* AIEntity::Fire(engine::Transform* fireTrf, const std::string& bulletId,
                       const BulletSkillData* skill) {
    Monster* owner = monster();
    Trap* target = GetTarget();
    if (owner == nullptr || target == nullptr || !target->IsActivating()) return nullptr;
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    engine::Object* holder = holders != nullptr ? holders->bulletHolder.Get() : nullptr;
    // One string names both the template and the bullet's design row.
    Bullet* bullet = PoolFactory::GenerateBullet<Bullet>(bulletId, holder);
    if (bullet == nullptr) return nullptr;  // the pool logged the missing template
    bullet->Init(bulletId);
    if (skill != nullptr) {
        if (auto* skillBullet = dynamic_cast<BulletSkill*>(bullet)) {
            // Handed over before Activate, so the bullet already has its skill damage and duration
            // when it sets off.
            skillBullet->SetData(skill->damage, skill->duration);
        } else {
            // The shot still flies with its normal damage; only the skill payload is lost.
            LogEx::E(Log::Battle, "Monster {0}: bullet {1} carries no skill payload, fired without it",
                     owner->id, bulletId);
        }
    }
    // The monster's position serves as the start unless there is a muzzle, so a missing muzzle
    // does not cost the shot.
    glm::vec3 start = owner->position();
    if (fireTrf != nullptr) {
        start = fireTrf->Position();
    } else {
        LogEx::W(Log::Battle, "Monster {0}: no muzzle for bullet {1}, fired from its feet", owner->id,
                 bulletId);
    }
    Bullet::BulletAffectData payload;
    payload.target = target;
    payload.attacker = owner;
    payload.damage = StatOf(owner, STAT::Atk);
    payload.lv = 0;
    // The side comes from the way the monster faces, not from where the target stands.
    bullet->Activate(payload, start, glm::vec3(0.0f),
                     owner->IsFacingRight() ? Bullet::Dir::right : Bullet::Dir::left);
    return bullet;
}
