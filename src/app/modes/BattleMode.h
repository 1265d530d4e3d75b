// GM::BattleMode: the set-up the battle scenes share: clear what the previous scene left, show the
// wait overlay, fill the battle pools, wait 0.8 s of game time, start the saved stage and its music.
#pragma once

#include "app/modes/GameMode.h"
#include "battle/world/StageMode.h"
#include "data/tables/Stage.h"
#include "engine/routine/Routine.h"

namespace GM {

class BattleMode : public GameMode {
public:
    // Seconds of game time between filling the pools and starting the stage.
    static constexpr float kStageStartDelay = 0.8f;
    // Seconds the wait overlay may stay up.
    static constexpr float kOverlaySeconds = 1.0f;
    static constexpr const char* kBattleMusic = "1010";

    // The set-up routine of the current start; a second Play replaces it.
    engine::Routine playCo;

    void OnStart() override;
    // Restarts the set-up routine.
    virtual void Play();
    engine::Routine PlayCo();

    // The Stage row of the saved GameCache.stageId. A saved id the table lacks (an old save or a
    // cloud copy) falls back to the first stage, which is then saved as the selection; null only
    // when no save is open or the table has no stage at all (both logged).
    const Tables::StageData* SelectedStage() const;

protected:
    // Whether the scene start empties the back-key stack (the tutorial keeps it).
    virtual bool ClearsBackKeys() const { return true; }
    // Whether the battle music fades in over the previous music (else it starts at once).
    virtual bool FadesMusic() const { return true; }
    virtual StageMode Mode() const { return StageMode::Chapter; }
};

}  // namespace GM

// The chapter battle (scene Game).
class Game : public GM::BattleMode {};

namespace GM {

// The tutorial battle: the saved selection becomes the tutorial stage, the back-key handlers
// registered before the scene started stay, and the music starts without fades.
class Tutorial : public BattleMode {
public:
    void Play() override;
    void SetData();

protected:
    bool ClearsBackKeys() const override { return false; }
    bool FadesMusic() const override { return false; }
};

}  // namespace GM
