// Monster: the lifecycle fan-out to its components and the unit queries.
#include "battle/world/Monster.h"

#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "battle/hud/HUDLogController.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MuzzleAimer.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/MonsterActiveEntity.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "battle/world/RenderEntity.h"
#include "battle/world/StageMan.h"
#include "engine/physics/PlatformerCharacter.h"
#include "foundation/LogEx.h"

namespace {

// Passes the monster's lifecycle on to six components and answers questions about the unit from
// their state and from its design row. Init binds the components once; Activate and DeActivate
// then frame each life between pool visits, and Process steps them while the stage plays.
// Components are held by reference and tested before use, so a monster with parts left out still
// runs. State changes go through ChangeState to the behaviour's state machine, and hits go to the
// battle entity.
engine::Transform* TransformOf(const engine::Ref<engine::Object>& object) {
    engine::Object* found = object.Get();
    return found != nullptr ? &found->Tf() : nullptr;
}

// Depth-first search by address. The wanted pointer is compared and never followed, so it may
// point to a component that has already been freed.
bool InTree(const engine::Object& object, const engine::Component* wanted) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        if (object.ComponentAt(i) == wanted) return true;
    }
    for (const engine::Object* child : object.Children()) {
        if (InTree(*child, wanted)) return true;
    }
    return false;
}

// The component while it lives; while the monster's own tree is being torn down (its references
// already read null, the memory stays until the tree is freed) the one still found in that tree.
template <class T>
T* Reachable(const engine::Ref<T>& ref, const engine::Object* root) {
    if (T* live = ref.Get()) return live;
    T* stored = ref.GetEvenIfDead();
    // No stored address means the reference was never set; without a root there is no tree to
    // search.
    if (stored == nullptr || root == nullptr) return nullptr;
    // Found in the tree means its memory is still there, so Fin may be called on it. Otherwise the
    // address is dropped unused.
    return InTree(*root, static_cast<const engine::Component*>(stored)) ? stored : nullptr;
}

}  // namespace

// The members are listed by hand: a reference added to the class must be added here too, or copies
// start with it unset.
Monster::Monster(const Monster& other)
    : Unit(other),
      GD::IDamagable(other),
      Velmora::PoolingSystem::IPooler(other),
      GD::IStateChangable(other),
      ai(other.ai),
      render(other.render),
      control(other.control),
      battle(other.battle),
      eventHandler(other.eventHandler),
      activeController(other.activeController),
      muzzleAimer(other.muzzleAimer),
      headUpDisplayHolder_(other.headUpDisplayHolder_),
      fireTrf_(other.fireTrf_) {}

engine::Transform* Monster::headUpDisplayHolder() const {
    return TransformOf(headUpDisplayHolder_);
}

engine::Transform* Monster::fireTrf() const {
    return TransformOf(fireTrf_);
}

void Monster::OnCreate() {
    Unit::OnCreate();
    // A muzzle point set by the template wins; the search by name is only the fallback.
    if (!fireTrf_) fireTrf_ = Owner()->FindDeep("fireBone");
}

void Monster::Init(const std::string& unitId) {
    // Stored before the components are initialised, so that tbl() already finds this monster's row
    // when one of them asks.
    id = unitId;
    std::string missing;
    // Collects the absent parts into one message: without ai and render the list reads "ai,
    // render". The optional muzzleAimer is not reported.
    auto note = [&missing](bool present, const char* name) {
        if (present) return;
        if (!missing.empty()) missing += ", ";
        missing += name;
    };
    note(control.Get() != nullptr, "control");
    note(ai.Get() != nullptr, "ai");
    note(battle.Get() != nullptr, "battle");
    note(render.Get() != nullptr, "render");
    note(activeController.Get() != nullptr, "activeController");
    note(eventHandler.Get() != nullptr, "eventHandler");
    if (!missing.empty())
        LogEx::W(Log::Battle,
                 "Monster {0}: its template gives no {1} component: those parts of it are skipped", unitId,
                 missing);

    // Missing parts do not stop the start: those present are still bound to this monster.
    if (ControlEntity* c = control.Get()) c->Init(this);
    if (AIEntity* c = ai.Get()) c->Init(this);
    if (BattleEntity* c = battle.Get()) c->Init(this);
    if (RenderEntity* c = render.Get()) c->Init(this);
    if (MonsterActiveEntity* c = activeController.Get()) c->Init(this);
    if (MonsterAnimEventEntity* c = eventHandler.Get()) c->Init(this);
}

// Starts a new life. The actives are built afresh in their component's Activate, after control,
// ai, battle and render have been activated.
void Monster::Activate() {
    if (ControlEntity* c = control.Get()) c->Activate();
    if (AIEntity* c = ai.Get()) c->Activate();
    if (BattleEntity* c = battle.Get()) c->Activate();
    if (RenderEntity* c = render.Get()) c->Activate();
    if (MonsterActiveEntity* c = activeController.Get()) c->Activate();
    if (MonsterAnimEventEntity* c = eventHandler.Get()) c->Activate();
}

// Runs in the same order as Activate, not in reverse. The actives of this life are destroyed on
// the way.
void Monster::DeActivate() {
    if (ControlEntity* c = control.Get()) c->DeActivate();
    if (AIEntity* c = ai.Get()) c->DeActivate();
    if (BattleEntity* c = battle.Get()) c->DeActivate();
    if (RenderEntity* c = render.Get()) c->DeActivate();
    if (MonsterActiveEntity* c = activeController.Get()) c->DeActivate();
    if (MonsterAnimEventEntity* c = eventHandler.Get()) c->DeActivate();
}

// Called from OnDestroy, when the references may already read null, so a plain Get() would skip
// components that still need their Fin. Reachable finds those whose memory is still in the tree.
void Monster::Fin() {
    const engine::Object* root = Owner();
    if (ControlEntity* c = Reachable(control, root)) c->Fin();
    if (AIEntity* c = Reachable(ai, root)) c->Fin();
    if (BattleEntity* c = Reachable(battle, root)) c->Fin();
    if (RenderEntity* c = Reachable(render, root)) c->Fin();
    if (MonsterActiveEntity* c = Reachable(activeController, root)) c->Fin();
    if (MonsterAnimEventEntity* c = Reachable(eventHandler, root)) c->Fin();
    Unit::Fin();
}

void Monster::Process() {
    // The unit's own step runs even while the stage is not playing; the component steps below wait
    // for play.
    Unit::Process();
    const StageMan* stageMan = StageMan::In();
    if (stageMan == nullptr || !stageMan->IsPlaying()) return;
    // Movement steps before behaviour, so the behaviour decides on this frame's movement. The
    // drawing and animation event components are not stepped here.
    if (ControlEntity* c = control.Get()) c->Process();
    if (AIEntity* c = ai.Get()) c->Process();
    if (BattleEntity* c = battle.Get()) c->Process();
    if (MonsterActiveEntity* c = activeController.Get()) c->Process();
}

void Monster::Recycle() {
    // Must come before Put, so that the pool receives a monster whose components are already shut
    // down.
    DeActivate();
    if (auto* pools = Velmora::PoolingSystem::PoolMan::In()) pools->Put<Monster>(PoolFactory::MONSTER, this);
}

// Missing flags count as not alive, so a monster without a battle entity never activates, and
// ChangeState does nothing for it.
bool Monster::IsActivating() const {
    const engine::Object* object = Owner();
    const Status* flags = status();
    return object != nullptr && object->ActiveInHierarchy() && IsActiveAndEnabled() && flags != nullptr &&
           flags->isLive;
}

bool Monster::IsTargetable() const {
    const Status* flags = status();
    // The order matters: IsActivating() is true only when the flags exist, so they are not read
    // through a null pointer.
    return IsActivating() && flags->IsTargetable();
}

bool Monster::IsFacingRight() const {
    // The platformer character's facing; a monster without one looks right, like a fresh character.
    const ControlEntity* movement = control.Get();
    const engine::PlatformerCharacter* character = movement != nullptr ? movement->character.Get() : nullptr;
    return character != nullptr ? character->IsFacingRight() : true;
}

LocateType Monster::GetLocate() const {
    const Tables::Monster::Data* row = tbl();
    // IsFlying() rests on this, so a monster without a row counts as a walker there.
    return row != nullptr ? row->locate : LocateType::land;
}

std::vector<Monster*> Monster::GetLocate(const std::vector<Monster*>& units, LocateType type) {
    std::vector<Monster*> found;
    for (Monster* unit : units) {
        // Null entries are dropped, so the result holds none.
        if (unit != nullptr && unit->GetLocate() == type) found.push_back(unit);
    }
    return found;
}

void Monster::ChangeState(Fsm::State state, Fsm::StateDataPtr data, bool forceRestart) {
    // A request for a monster that is dead or back in the pool is dropped silently, while a
    // missing state machine below is logged as an error.
    if (!IsActivating()) return;
    AIEntity* behaviour = ai.Get();
    if (behaviour == nullptr || behaviour->fsm == nullptr) {
        LogEx::E(Log::AI, "Monster {0}: no state machine for {1}", id, engine::EnumName(state));
        return;
    }
    behaviour->fsm->Transition(state, std::move(data), forceRestart);
}

void Monster::ToggleLog(bool isOn) {
    BattleEntity* entity = battle.Get();
    UI::HUDLogController* text = entity != nullptr ? entity->log.Get() : nullptr;
    if (text != nullptr) text->ToggleLog(isOn);
}

bool Monster::TakeDamage(GD::DamagableData data) {
    BattleEntity* entity = battle.Get();
    if (entity == nullptr) return true;  // nothing to hit: treated like a monster already gone
    return entity->TakeDamage(std::move(data));
}

float Monster::GetDamage() const {
    const BattleEntity* entity = battle.Get();
    // Tests both the entity and its stats, as an entity may exist before its stats do.
    if (entity == nullptr || entity->stats == nullptr) return 0.0f;
    return (*entity->stats)[STAT::Atk];
}

void Monster::OnDie() {
    // Uses DoActive, which asks only whether the active is ready; the extra condition check of
    // TryActive is not made at death.
    if (MonsterActiveEntity* actives = activeController.Get()) actives->DoActive(MonsterActiveCondition::Die);
}

bool Monster::HasTreasure() const {
    const AIEntity* behaviour = ai.Get();
    return behaviour != nullptr && behaviour->HasTreasure();
}

const Tables::Monster::Data* Monster::tbl() const {
    return Tables::Monster::Get(id);
}

const Tables::MonsterAnim::Data* Monster::tblAnim() const {
    return Tables::MonsterAnim::GetWithMonsterId(id);
}
