// WaveController: the waves of a chapter or tutorial stage: each start draws a monster group of the
// wave's row, spawns its parties on their delays, and each clear collects the experience tokens,
// opens the skill picks for the levels gained and makes the next wave ready (the last one wins).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/CampaignEnums.h"
#include "data/tables/Stage.h"
#include "data/tables/Wave.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"

class StageWorld;
class UIObject;

class WaveController : public engine::Component {
public:
    enum class WaveState : int32_t { Idle = 0, Running = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(WaveState, Idle, Running)

    // The payload of "RefreshUserSkillExpToken", sent when the first experience token of a clear
    // reaches the experience bar.
    struct ExpTokenRefresh {
        int32_t expBefore = 0;
        int32_t expGained = 0;
        int32_t lvBefore = 0;
        int32_t lvUpCount = 0;  // levels gained by this clear
    };

    static constexpr const char* SFX_WAVE_START = "20010";
    static constexpr const char* UITOKEN = "UIToken";  // template of the flying experience token

    int32_t curWave = 1;              // wave number, from 1
    std::vector<std::string> groups;  // groups already drawn from the current wave row
    std::string curGroup;             // group of the running wave
    std::string curWaveId;            // wave row of the running or last started wave
    engine::Routine groupGenCo;
    engine::Routine clearWaveCo;
    engine::Routine tokenDrawCo;
    engine::Routine monsterGenCo;            // empty again once its party is spawned
    int32_t curWaveGenMonsterCount = 0;      // monsters of the running group
    int32_t leftMonsterCountBeGenerate = 0;  // of those, not spawned yet
    WaveState state = WaveState::Idle;
    engine::Ref<StageWorld> _stage;

    WaveController() = default;
    // A copy (a template instantiated) starts afresh: no stage, no routine.
    WaveController(const WaveController& other) : engine::Component(other) {}

    // The game cache's current stage id; empty while no save is open.
    std::string curStageId() const;
    const Tables::Stage::Data* tblStage() const;
    // The row of curWave; null past the last wave or without a stage row (logged by the table).
    const Tables::Wave::Data* tblWave() const;
    // Total waves of the stage; 0 when its rows are missing (logged).
    int32_t maxWave() const;
    bool isLastWave() const { return curWave >= maxWave(); }
    int32_t curChapterNo() const;
    int32_t curStageNo() const;
    ChapterDiffKind diffkind() const;

    // Keeps the stage, forgets the drawn groups, Idle at wave 1; the run-time wave counter to 0.
    void Init(StageWorld* stage);
    // Starts the current wave with leftTime seconds still on the start countdown (0 when it ran
    // out). Ignored unless Idle.
    void StartWave(float leftTime);
    // (Re)starts the group routine of that group.
    void GenerateWave(const std::string& monsterGroup);
    // Stops the monster and group routines, Idle, sends "WaveClear".
    void EndWave();
    // (Re)starts the clear routine (the stage calls it when no monster is left).
    void ClearWave();
    // Stops the clear, token, group and monster routines.
    void Fin();
    // Stops every routine of the component.
    void Stop();

protected:
    // Opens the skill pick for a level reached; the popup, or null when it did not open (then
    // nothing is waited for).
    virtual UIObject* OpenSelectSkill(int32_t lv);

private:
    engine::Routine GroupGenCo(std::string monsterGroup);
    engine::Routine MonsterGenCo(std::vector<std::string> monsters, float term);
    engine::Routine ClearWaveCo();
    engine::Routine TokenDrawCo();
    // A group of the row not drawn yet for it; when the row has none left (data the validator
    // refuses) the row's draws start over, so the wave still gets a group. Empty for a row
    // without any group.
    std::string DrawGroup(const Tables::Wave::Data& row);
};
