// The tutorial port's default: a stage without a director.
#include "battle/world/BattleTutorial.h"

#include "foundation/LogEx.h"

// Answers tutorial requests as if there were nothing to teach: both lookups return no lesson, and
// a lesson started anyway is logged and finished at once.
void BattleTutorial::Init(StageWorld* /*stageWorld*/) {
    LogEx::L(Log::Progress,
             "Logic_Tutorial: no tutorial is installed in this run: the stage runs without lessons");
}

void BattleTutorial::Fin() {}

std::optional<std::string> BattleTutorial::GetStageEnterTutorial(std::string_view /*stageId*/) {
    return std::nullopt;
}

std::optional<std::string> BattleTutorial::GetWaveEndTutorial(std::string_view /*stageId*/,
                                                              int32_t /*waveNo*/) {
    return std::nullopt;
}

engine::Routine BattleTutorial::StartTutorialCo(std::string tutoId, std::function<void()> onComplete) {
    LogEx::W(Log::Progress, "Logic_Tutorial: no tutorial is installed in this run: lesson {0} is skipped",
             tutoId);
    // The callback runs although nothing was played, so a caller that goes on from it is not left
    // waiting; an empty one is passed over.
    if (onComplete) onComplete();
    // Makes the function a coroutine even though it never suspends.
    co_return;
}

void BattleTutorial::Clear() {}

void BattleTutorial::SkipTutorial(std::string_view stageId) {
    LogEx::W(Log::Progress,
             "Logic_Tutorial: no tutorial is installed in this run: the lessons of {0} are not skipped",
             std::string(stageId));
}
