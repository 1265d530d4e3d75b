// BattleTutorial: the tutorial director as the battle reaches it, on Port<BattleTutorial>: started
// and stopped with a chapter stage, asked for the lessons of the stage's start and of each wave's
// end, and told of the skip button. Progression installs Logic_Tutorial behind it; the default
// answers as the director's stand-in does: no lessons, and says so.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"

class StageWorld;

class BattleTutorial {
public:
    virtual ~BattleTutorial() = default;

    // Starts and stops the director for a chapter stage.
    virtual void Init(StageWorld* stageWorld);
    virtual void Fin();
    // The tutorial to run when the stage starts, and the one tied to the end of that wave.
    virtual std::optional<std::string> GetStageEnterTutorial(std::string_view stageId);
    virtual std::optional<std::string> GetWaveEndTutorial(std::string_view stageId, int32_t waveNo);
    // Plays one tutorial to its end and calls onComplete; the default only calls it.
    virtual engine::Routine StartTutorialCo(std::string tutoId, std::function<void()> onComplete);
    // Stops every tutorial routine and closes its popups.
    virtual void Clear();
    // Marks every lesson of the stage as played (the battle's skip button).
    virtual void SkipTutorial(std::string_view stageId);
};
