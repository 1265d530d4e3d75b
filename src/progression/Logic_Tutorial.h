// Logic_Tutorial: the tutorial director of a chapter stage. The director itself is not built yet:
// it says so once per stage and answers "no lesson" to every question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/SingletonMono.h"

class StageWorld;

class Logic_Tutorial : public SingletonMono<Logic_Tutorial> {
public:
    // Starts and stops the director for a chapter stage.
    void Init(StageWorld* stageWorld);
    void Fin();
    // The tutorial to run when the stage starts; none.
    std::optional<std::string> GetStageEnterTutorial(std::string_view stageId);
    // The tutorial tied to the end of that wave; none.
    std::optional<std::string> GetWaveEndTutorial(std::string_view stageId, int32_t waveNo);
    // Plays one tutorial to its end and calls onComplete; without a director it only calls it.
    engine::Routine StartTutorialCo(std::string tutoId, std::function<void()> onComplete);
    // Stops every tutorial routine and closes its popups.
    void Clear();
    // Marks every lesson of the stage as played (the battle's skip button); without a director it
    // only says so.
    virtual void SkipTutorial(std::string_view stageId);

    StageWorld* stageWorld() const { return stageWorld_.Get(); }

private:
    engine::Ref<StageWorld> stageWorld_;
};
