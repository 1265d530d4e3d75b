// StageBase: the stage every battle scene plays (chapter, tutorial, PVP): its lifecycle of Init,
// StartStage, EndStage and Fin (each with one routine), the registered units walked each frame,
// their cache and finder, the world generator, the mana pool and the count of dying monsters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/hud/ManaController.h"
#include "battle/world/Finder.h"
#include "battle/world/StageWinState.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/UnitCacher.h"
#include "battle/world/WorldData.h"
#include "battle/world/WorldGenerator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"

class Monster;
namespace UI {
class IUIHolder;
}

class StageBase : public engine::Component {
public:
    enum class State : int32_t { None = 0, Play = 1, End = 2 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, None, Play, End)
    using WinState = StageWinState;

    State state = State::None;  // None until the stage starts
    WinState curWinState = WinState::None;
    // Every registered unit, walked from the last to the first each frame; shared with the finder.
    UnitList units;
    UnitCacher cUnit;
    engine::Routine initCo;
    engine::Routine startStageCo;
    engine::Routine endStageCo;
    engine::Routine finCo;
    engine::Ref<TreasureRoom> treasureRoom;  // set by StartStage
    Finder finder;
    engine::Ref<WorldGenerator> world;      // set by the scene
    engine::Ref<ManaController> manaCon;    // set by the scene
    bool logMonster = false;                // developer switches
    bool logTrap = false;

    StageBase();
    StageBase(const StageBase& other);

    // True while the stage is in its playing state.
    bool IsPlaying() const { return state == State::Play; }
    // The stage's main panel, opened by StartStage; null before, or once the panel is gone.
    UI::IUIHolder* uiHolder() const;
    const WorldData& worldData() const { return _worldData; }
    int32_t dyingCount() const { return _dyingCount; }

    // --- lifecycle (each (re)starts its routine) ---
    virtual void Init(const WorldData& worldData);
    virtual void StartStage();
    virtual void EndStage();
    virtual void Fin();
    virtual engine::Routine InitCo();
    virtual engine::Routine StartStageCo();
    virtual engine::Routine EndStageCo();
    virtual engine::Routine FinCo();
    virtual void GameOver(WinState winState) { (void)winState; }
    // One frame of play: the units from the last to the first, each floored and processed.
    virtual void DoUpdate();
    virtual void OnUnitDie(Unit* unit) { (void)unit; }
    // A unit's death has played out: it goes back to its pool and leaves the stage.
    virtual void OnUnitClear(Unit* unit);
    // A carrier left the map: the theft is booked and the monster leaves the stage.
    virtual void OnStolenTreasure(Monster* monster);
    virtual UI::IUIHolder* OpenUI() = 0;
    virtual int32_t GetMonsterLv(const std::string& monsterId) = 0;
    virtual std::string GetWaveId() = 0;
    virtual void PickOutTreasure() = 0;

    // A monster taken off the screen at a height outside every floor has been cleared. Such a
    // monster never had a killing hit, so no win check followed it: a concrete stage runs its
    // checks here (the lose check first when treasureLost, since its treasure was booked as
    // stolen). Nothing in the base.
    virtual void OnScreenRemovedClear(Monster* monster, bool treasureLost) {
        (void)monster;
        (void)treasureLost;
    }

    // --- units ---
    void GenerateUnit(Unit* unit);
    void RemoveUnit(Unit* unit);
    // Every unit with a pool component goes back to its pool, from the last to the first.
    void RecycleAllUnit();
    void RemoveAllUnits();
    // Cached monsters whose status says they are dying.
    int32_t CalcDyingCount() const;
    // Every cached trap's behaviour to its die state, forced.
    void StopAllTraps();
    // A unit at a height outside every floor: a monster dies on the spot (no rewards); a carried
    // treasure is booked as stolen so that the stage can still be lost. Other kinds are left alone.
    void ScreenRemoveUnit(Unit* unit);

protected:
    int32_t _dyingCount = 1;  // 1, not 0, until first computed: a stage never started never reads as settled
    WorldData _worldData;

private:
    struct ScreenRemoved {
        engine::Ref<Monster> monster;
        bool treasureLost = false;
    };
    // Restarts the handle's routine: the running one stops, a new one starts.
    void Restart(engine::Routine& handle, engine::Routine routine);
    void ForgetScreenRemoved(const Unit* unit);

    engine::Ref<engine::Component> uiHolder_;  // the panel, as a component so that its end is seen
    std::vector<ScreenRemoved> screenRemoved_;
};
