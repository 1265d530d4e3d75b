// StageBase: the shared stage lifecycle, the per-frame unit walk and the unit bookkeeping.
#include "battle/world/StageBase.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "app/sound/SoundMan.h"
#include "battle/hud/IUIHolder.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/ManaInfo.h"
#include "battle/traps/Trap.h"
#include "battle/world/Fsm/FSM.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/Monster.h"
#include "battle/world/StageMan.h"
#include "battle/world/WorldGenerator.h"
#include "data/rules/UserMan.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "foundation/LogEx.h"
#include "ui/UICanvas.h"

namespace {

// Runs a battle stage from set-up to teardown and keeps its unit list, cache and finder in step.
// Init, StartStage, EndStage and Fin do their work at once, then restart a routine of their own,
// which in this base only waits a frame. While the state is Play, DoUpdate walks the units from
// the back, gives each its floor and processes it. A monster outside every floor is forced into
// its die state and remembered in screenRemoved_, so that OnUnitClear can report it after
// recycling it. StartStage relies on the world data stored by Init.
constexpr const char* kStartSfx = "20000";
constexpr float kMusicFadeSeconds = 0.5f;  // game time

// Two decimals per axis. The output is bounded by the buffer, so extreme coordinates shorten the
// log text instead of overrunning it.
std::string PositionText(glm::vec3 position) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", position.x, position.y, position.z);
    return text;
}

// The unit's own class may implement the pool interface, so the cast comes before the search among
// its object's components. Null when neither has it; the unit itself must not be null.
Velmora::PoolingSystem::IPooler* PoolerOf(Unit* unit) {
    if (auto* self = dynamic_cast<Velmora::PoolingSystem::IPooler*>(unit)) return self;
    return unit->GetComponent<Velmora::PoolingSystem::IPooler>();
}

Monster* MonsterOf(Unit* unit) {
    if (auto* self = dynamic_cast<Monster*>(unit)) return self;
    return unit->GetComponent<Monster>();
}

// Level 1 stands in when there is no save instance or no user info, so the mana pool can still be
// set up.
int32_t PlayerLevel() {
    if (!LocalData::HasInstance()) return 1;
    const UserData::UserInfo* info = UserDataMan::data().userInfo();
    return info != nullptr ? info->lv : 1;
}

// The research bonus to the start mana, cut toward zero.
int32_t StartManaResearch() {
    // Without a user manager or its stats the start mana stays as ManaInfo gave it. A research
    // value of 12.9 adds 12.
    if (!UserMan::HasInstance()) return 0;
    const UserMan* user = UserMan::In();
    return user->rStat != nullptr ? static_cast<int32_t>(user->rStat->Get(STAT::R_StartManaUp)) : 0;
}

}  // namespace

StageBase::StageBase() { finder.Init(&units); }

// The finder must point at this object's own list, not at the one of the stage copied from.
// Members not named here, such as units, state and the routines, start at their defaults.
StageBase::StageBase(const StageBase& other)
    : engine::Component(other),
      world(other.world),
      manaCon(other.manaCon),
      logMonster(other.logMonster),
      logTrap(other.logTrap) {
    finder.Init(&units);
}

UI::IUIHolder* StageBase::uiHolder() const { return dynamic_cast<UI::IUIHolder*>(uiHolder_.Get()); }

// An empty handle is skipped. Otherwise the old routine is stopped before its handle is
// overwritten, because afterwards nothing here could reach it.
void StageBase::Restart(engine::Routine& handle, engine::Routine routine) {
    if (handle) StopRoutine(handle);
    handle = StartRoutine(std::move(routine));
}

// --- lifecycle ---

void StageBase::Init(const WorldData& worldData) {
    _worldData = worldData;
    // Only the registrations are dropped; unlike RemoveAllUnits, this recycles no unit.
    units.clear();
    screenRemoved_.clear();
    cUnit.Init();
    finder.Init(&units);
    if (WorldGenerator* generator = world.Get()) {
        generator->Init(worldData);
    } else {
        LogEx::E(Log::Stage, "the stage has no world generator: no tiles, mantle or background are made");
    }
    const StageMan* stageMan = StageMan::In();
    // Without a stage manager the mana is set up for mode None. The research bonus has to be added
    // before the info goes to the controller below.
    ManaInfo manaInfo = ManaInfo::New(stageMan != nullptr ? stageMan->mode : StageMode::None, PlayerLevel());
    manaInfo.startMana += StartManaResearch();
    if (ManaController* mana = manaCon.Get()) {
        mana->Init(manaInfo);
    } else {
        LogEx::E(Log::Stage, "the stage has no mana controller set: it has no mana pool");
    }
    // InitCo is virtual, so a concrete stage's own steps run here, created after the world and the
    // mana pool were initialised.
    Restart(initCo, InitCo());
}

void StageBase::StartStage() {
    UI::IUIHolder* holder = OpenUI();
    uiHolder_ = dynamic_cast<engine::Component*>(holder);
    // Only a panel that exists but is no component is logged; a null from OpenUI passes silently
    // and leaves uiHolder() null.
    if (holder != nullptr && uiHolder_.Get() == nullptr)
        LogEx::E(Log::Stage, "the stage panel is not a scene component: units get no HUD holder");
    if (WorldGenerator* generator = world.Get()) {
        treasureRoom = generator->GenerateTreasureRoom(_worldData);
    } else {
        treasureRoom = nullptr;
        LogEx::E(Log::Stage, "the stage has no world generator: no treasure room is made");
    }
    // From here on DoUpdate walks the units. The result of an earlier run is cleared with it.
    state = State::Play;
    curWinState = WinState::None;
    SoundMan::In()->PlaySfx(kStartSfx, 0, false);
    Restart(startStageCo, StartStageCo());
}

void StageBase::EndStage() {
    // DoUpdate returns early from now on, so this stage no longer processes its units, though they
    // stay registered.
    state = State::End;
    Restart(endStageCo, EndStageCo());
}

void StageBase::Fin() {
    cUnit.Fin();
    finder.Fin();
    if (WorldGenerator* generator = world.Get()) generator->Fin();
    if (ManaController* mana = manaCon.Get()) mana->Fin();
    screenRemoved_.clear();
    SoundMan::In()->FadeBgm(false, kMusicFadeSeconds, false);
    UICanvas::CloseAllCanvases(true);
    engine::Tweens::KillAll(true);
    // Started after the tweens are killed, so tweens made by FinCo are not caught by that sweep.
    Restart(finCo, FinCo());
}

// The wait is also what makes each of these a coroutine; an override replaces it with real steps.
engine::Routine StageBase::InitCo() { co_await engine::wait::NextFrame{}; }
engine::Routine StageBase::StartStageCo() { co_await engine::wait::NextFrame{}; }
engine::Routine StageBase::EndStageCo() { co_await engine::wait::NextFrame{}; }
engine::Routine StageBase::FinCo() { co_await engine::wait::NextFrame{}; }

// --- the frame ---

void StageBase::DoUpdate() {
    if (state != State::Play) return;
    const StageMan* stageMan = StageMan::In();
    const FloorFinder* floors = stageMan != nullptr ? stageMan->floorFinder.Get() : nullptr;
    // Re-read at every index: a unit's step may remove itself or the units after it.
    for (int64_t i = static_cast<int64_t>(units.size()) - 1; i >= 0; --i) {
        // If five units are listed and the step at index 4 removes three, indexes 3 and 2 are
        // skipped and the walk goes on at 1. The signed index also lets an empty list start at -1
        // and end at once.
        if (i >= static_cast<int64_t>(units.size())) continue;
        Unit* unit = units[static_cast<size_t>(i)].Get();
        if (unit == nullptr || !unit->IsActivating()) continue;
        // Without a body or a floor finder the height check is left out, but the unit is still
        // processed.
        if (engine::Transform* body = unit->body(); body != nullptr && floors != nullptr) {
            unit->floor = floors->GetFloor(body->Position().y);
            if (unit->floor == -1) {
                LogEx::W(Log::Stage, "잘못된 Y 좌표에 유닛이 있음 {0}", PositionText(unit->position()));
                ScreenRemoveUnit(unit);
            }
        }
        // Can be reached with floor at -1: ScreenRemoveUnit ignores kinds other than monster, and
        // even for a monster it does not end this pass. Code run from Process cannot take floor as
        // a valid index.
        unit->Process();
    }
}

void StageBase::OnUnitClear(Unit* unit) {
    if (unit == nullptr) return;
    std::optional<bool> treasureLost;
    Monster* removedMonster = nullptr;
    // The entry is read before RemoveUnit below, which erases it. An empty treasureLost afterwards
    // means the unit was not taken off for its height.
    for (const ScreenRemoved& entry : screenRemoved_) {
        Monster* monster = entry.monster.Get();
        if (monster != nullptr && static_cast<Unit*>(monster) == unit) {
            treasureLost = entry.treasureLost;
            removedMonster = monster;
        }
    }
    if (Velmora::PoolingSystem::IPooler* pooler = PoolerOf(unit)) pooler->Recycle();
    RemoveUnit(unit);
    // Counted after the unit has left the cache, so it is not included itself.
    _dyingCount = CalcDyingCount();
    // Comes last so that a win or lose check sees the list and the dying count without this
    // monster. The monster passed on has already been through its recycle.
    if (treasureLost.has_value() && removedMonster != nullptr) OnScreenRemovedClear(removedMonster, *treasureLost);
}

void StageBase::OnStolenTreasure(Monster* monster) {
    if (monster == nullptr) return;
    // The theft is booked before the monster is recycled and unlisted.
    if (AIEntity* ai = monster->ai.Get()) ai->StolenTreasure();
    monster->Recycle();
    RemoveUnit(monster);
}

// --- units ---

void StageBase::GenerateUnit(Unit* unit) {
    // Register a unit once: there is no check for duplicates, a second entry would be walked again
    // each frame, and RemoveUnit takes off one entry per call.
    if (unit == nullptr) return;
    units.emplace_back(unit);
    cUnit.AddCUnit(unit);
}

void StageBase::RemoveUnit(Unit* unit) {
    if (unit == nullptr) return;
    // Compares with the stored address even for a dead reference, so a unit that is being
    // destroyed can still be found.
    const auto found = std::find_if(units.begin(), units.end(),
                                    [unit](const engine::Ref<Unit>& entry) { return entry.GetEvenIfDead() == unit; });
    // Erasing keeps the order of the rest, so the indexes below the removed one still name the
    // same units for a walk coming from the end.
    if (found != units.end()) units.erase(found);
    cUnit.RemoveCUnit(unit);
    ForgetScreenRemoved(unit);
}

void StageBase::RecycleAllUnit() {
    // A recycle may take its unit (and others) off the list: re-read at every index.
    for (int64_t i = static_cast<int64_t>(units.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int64_t>(units.size())) continue;
        Unit* unit = units[static_cast<size_t>(i)].Get();
        if (unit == nullptr) continue;
        if (Velmora::PoolingSystem::IPooler* pooler = PoolerOf(unit)) pooler->Recycle();
    }
}

void StageBase::RemoveAllUnits() {
    RecycleAllUnit();
    // Takes off what recycling left in the list, such as units without a pool component.
    units.clear();
    // The cache lists the same units: emptied with them, so that nothing stale is counted.
    cUnit.Init();
    screenRemoved_.clear();
}

int32_t StageBase::CalcDyingCount() const {
    int32_t count = 0;
    for (const engine::Ref<Monster>& entry : cUnit.monsters) {
        const Monster* monster = entry.Get();
        const Status* status = monster != nullptr ? monster->status() : nullptr;
        if (status != nullptr && status->isDying) ++count;
    }
    return count;
}

void StageBase::StopAllTraps() {
    // The loop holds iterators into the cache, so entering the die state must not add or remove
    // traps on the spot.
    for (const engine::Ref<Trap>& entry : cUnit.traps) {
        Trap* trap = entry.Get();
        if (trap == nullptr) continue;
        if (TrapAI::TrapAIEntity* ai = trap->ai.Get()) ai->Transition(TrapAI::State::die, true);
    }
}

void StageBase::ScreenRemoveUnit(Unit* unit) {
    if (unit == nullptr || unit->kind != Unit::Kind::monster) return;
    Monster* monster = MonsterOf(unit);
    if (monster == nullptr) return;
    // A treasure carried out of the world would otherwise fall loose below every floor and count
    // as on the map for good: it is booked as stolen (the room already gave it up).
    bool treasureLost = false;
    if (AIEntity* ai = monster->ai.Get(); ai != nullptr && ai->HasTreasure()) {
        ai->StolenTreasure();
        treasureLost = true;
    }
    if (Status* status = monster->status()) status->isLive = false;
    // Straight into the machine, as a killing hit does: the monster no longer activates, so a
    // request through it would be dropped and the monster would hang outside the world, never
    // cleared, and its wave would never end.
    if (AIEntity* ai = monster->ai.Get(); ai != nullptr && ai->fsm != nullptr) {
        ai->fsm->Transition(Fsm::State::Die, nullptr, true);
    } else {
        LogEx::E(Log::AI, "Monster {0}: no state machine to die in", monster->id);
    }
    LogEx::W(Log::Stage, "잘못된 Y 좌표에 유닛이 있음 유닛 죽음상태로 변경. {0}", PositionText(monster->position()));

    const auto found = std::find_if(screenRemoved_.begin(), screenRemoved_.end(),
                                    [monster](const ScreenRemoved& entry) { return entry.monster == monster; });
    if (found != screenRemoved_.end()) {
        // One entry per monster. A treasure lost at the first call stays lost: true followed by
        // false keeps true, since a later call may find nothing carried any more.
        found->treasureLost = found->treasureLost || treasureLost;
    } else {
        screenRemoved_.push_back({monster, treasureLost});
    }
}

void StageBase::ForgetScreenRemoved(const Unit* unit) {
    std::erase_if(screenRemoved_, [unit](const ScreenRemoved& entry) {
        const Monster* monster = entry.monster.Get();
        // Entries whose monster no longer exists go too, so they do not pile up.
        return monster == nullptr || static_cast<const Unit*>(monster) == unit;
    });
}
