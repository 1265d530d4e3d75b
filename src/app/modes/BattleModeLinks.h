// BattleModeLinks: the battle half of the scene set-ups: what a chapter or tutorial battle scene
// holds, and the battle operations behind the set-ups' links (ModeLinks).
#pragma once

#include "app/modes/ModeLinks.h"
#include "battle/world/StageMode.h"

class StageMan;

class BattleModeLinks : public ModeLinks {
public:
    // Installs the battle's links for this run: the hover reset, the stage start from the selected
    // stage row, the stage and camera hand-over to the rules and the input, the world camera. The
    // lobby and PVP operations stay on their defaults until those pieces arrive.
    static void Install();
    // The stage of a chapter battle scene under the stage manager: the chapter stage with its
    // waves and mana pool, its world generator with the themed backdrops, and the input manager. `mode` is
    // what the scene plays (Chapter, or Tutorial for the tutorial scene).
    static void BuildStage(StageMan& stageMan, StageMode mode);

    bool HoverDeActivate() override;
    // A scene without a stage manager is logged (the operation is there, the stage is not).
    bool StageManInit(StageMode mode, const Tables::StageData& stage) override;
    bool BindStageInput() override;
    engine::Camera* StageCamera() override;
};
