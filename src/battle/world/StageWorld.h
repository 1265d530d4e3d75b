// StageWorld: the stage of the chapter battles and of the tutorial battle: it owns the wave
// controller and the battle's counters, and decides when the wave is cleared and the stage won.
#pragma once

#include <cstdint>
#include <string>

#include "battle/world/StageBase.h"
#include "battle/world/StageDataContainer.h"
#include "battle/world/WaveController.h"
#include "data/tables/Stage.h"
#include "engine/core/Ref.h"

namespace UI {
class Pan_Stage;
}

class StageWorld : public StageBase {
public:
    engine::Ref<UI::Pan_Stage> uiStage;  // the battle panel; null while it is not open
    bool isRestart = false;              // scene value: which scene follows the battle
    engine::Ref<WaveController> wave;    // set by the scene; found on the object when unset
    StageDataContainer data;             // made with the stage

    StageWorld() = default;
    // A copy (a template instantiated) gets fresh counters.
    StageWorld(const StageWorld& other) : StageBase(other), isRestart(other.isRestart), wave(other.wave) {}

    // The game cache's current stage id (empty while no save is open), its row and chapter.
    std::string stageId() const;
    const Tables::Stage::Data* tblStage() const;
    std::string chapterId() const;

    // Base Init, the played stage noted, the battle rules, tutorial director, waves and counters
    // pointed at this stage, then the stage starts.
    void Init(const WorldData& worldData) override;
    // Counters, waves, rules and tutorial director stopped, then the base Fin.
    void Fin() override;
    // Decided once, while playing: the outcome is kept, "GameOver" sent, the tutorial cleared and
    // the stage ended.
    void GameOver(WinState winState) override;
    // A dying monster pays its rewards; then the win check for every unit.
    void OnUnitDie(Unit* unit) override;
    UI::IUIHolder* OpenUI() override;
    int32_t GetMonsterLv(const std::string& monsterId) override;
    std::string GetWaveId() override;
    void PickOutTreasure() override {}

    // Clears the wave when nothing is left to spawn, no monster is hidden (digging, teleporting)
    // and no monster is alive.
    void WinCheck();

    void OnCreate() override;
};
