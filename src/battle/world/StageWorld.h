// StageWorld: the stage of the chapter battles and of the tutorial battle: it owns the wave
// controller, the developer auto-player and the battle's counters, runs the stage-start sequence,
// decides win and loss once, counts and saves the stars, reports the result and shows it, then
// returns to the lobby.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/GameScene.h"
#include "battle/hud/Pop_StageResult.h"
#include "battle/world/AutoBuilder.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageDataContainer.h"
#include "battle/world/WaveController.h"
#include "data/tables/Stage.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UIObject;
namespace UI {
class Pan_Stage;
}

class StageWorld : public StageBase {
public:
    static constexpr const char* SFX_LOST_ALL = "20050";   // the last treasure is gone
    static constexpr const char* SFX_LOST_SOME = "20040";  // a treasure is gone, some are left
    static constexpr const char* SFX_WIN = "20030";
    static constexpr float kTutorialDelay = 0.5f;       // seconds of game time before the stage-enter lesson
    static constexpr float kSkillBonusDelay = 1.0f;     // before the skill roulette
    static constexpr float kResearchBonusDelay = 1.5f;  // before the research skill pick
    static constexpr float kLoseDelay = 2.0f;           // before the result of a loss
    static constexpr float kWinDelay = 1.0f;            // before the result of a win
    static constexpr float kFinDelay = 1.0f;            // before the scene changes

    engine::Ref<UI::Pan_Stage> uiStage;           // the battle panel; null while it is not open
    bool isRestart = false;                       // scene value: which scene follows the battle
    engine::Ref<WaveController> wave;             // set by the scene; found on the object when unset
    engine::Ref<AutoBuilder> autoBuilder;         // set by the scene; found on the object when unset
    StageDataContainer data;                      // made with the stage
    engine::Ref<engine::Object> waveTimerHolder;  // parent of the panel's wave timer

    StageWorld() = default;
    // A copy (a template instantiated) gets fresh counters.
    StageWorld(const StageWorld& other)
        : StageBase(other),
          isRestart(other.isRestart),
          wave(other.wave),
          autoBuilder(other.autoBuilder),
          waveTimerHolder(other.waveTimerHolder) {}

    // The game cache's current stage id (empty while no save is open), its row and chapter.
    std::string stageId() const;
    const Tables::Stage::Data* tblStage() const;
    std::string chapterId() const;

    // Base Init, the played stage noted and counted, the battle rules, tutorial director, perks,
    // auto-player, waves and counters pointed at this stage, then the stage starts.
    void Init(const WorldData& worldData) override;
    // Base start, then the battle speed: x4 for the auto-player, else the one kept from before.
    void StartStage() override;
    // Counters, waves, auto-player, rules and tutorial director stopped, then the base Fin.
    void Fin() override;
    engine::Routine InitCo() override;
    // The stage-enter lesson, or the skill bonuses, then "StageStart".
    engine::Routine StartStageCo() override;
    // Waits for the dying, saves and reports the result, shows it, then ends the stage.
    engine::Routine EndStageCo() override;
    // After a second, back to the lobby (or to the tutorial when restarting it).
    engine::Routine FinCo() override;
    // Decided once, while playing: the outcome is kept, "GameOver" sent, the tutorial cleared, the
    // monsters stopped for good, the conditions counted and the stage ended.
    void GameOver(WinState winState) override;
    // A dying monster pays its rewards; then the win check for every unit.
    void OnUnitDie(Unit* unit) override;
    // The theft is booked and the player alerted; unless that lost the stage, the win check.
    void OnStolenTreasure(Monster* monster) override;
    // A monster taken off below every floor: the lose check when it took a treasure with it, then
    // the win check.
    void OnScreenRemovedClear(Monster* monster, bool treasureLost) override;
    UI::IUIHolder* OpenUI() override;
    int32_t GetMonsterLv(const std::string& monsterId) override;
    std::string GetWaveId() override;
    void PickOutTreasure() override {}

    // Clears the wave when nothing is left to spawn, no monster is hidden (digging, teleporting)
    // and no monster is alive.
    void WinCheck();
    // True (and the stage lost) when no treasure is left in the room or on the map.
    bool LoseCheck();
    // The notice of a stolen treasure, with how many are left.
    void AlertTreasureStolen();
    bool IsSkillBonusPossible();
    bool IsResearchSkillBonusPossible();
    // The Stage conditions of an ended stage: played, and won or lost.
    void BroadCastPlayInfo(WinState winState);
    // Treasures still in the room plus those alive on the map.
    int32_t LeftTreasureCount();
    // The record the result popup is opened with.
    std::shared_ptr<UI::Pop_StageResult::Data> MakeResult(int32_t star);

    void OnCreate() override;

protected:
    // The popups of the start and the end; each returns the popup, or null when it did not open
    // (then nothing is waited for).
    virtual UIObject* OpenSkillBonus();
    virtual UIObject* OpenSelectSkill(int32_t lv);
    virtual UIObject* OpenStageResult(const std::shared_ptr<UI::Pop_StageResult::Data>& record);
    virtual void ChangeScene(GameScene scene);
};
