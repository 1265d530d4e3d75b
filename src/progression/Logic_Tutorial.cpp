// Logic_Tutorial: the director's stand-in until the tutorials are built: every question gets "no
// lesson", and a lesson asked for anyway completes at once.
#include "progression/Logic_Tutorial.h"

#include "battle/world/StageWorld.h"
#include "foundation/LogEx.h"

void Logic_Tutorial::Init(StageWorld* stageWorld) {
    stageWorld_ = stageWorld;
    LogEx::L(Log::Progress,
             "Logic_Tutorial: the tutorial director is not built yet: the stage runs without lessons");
}

void Logic_Tutorial::Fin() {
    stageWorld_ = nullptr;
}

std::optional<std::string> Logic_Tutorial::GetStageEnterTutorial(std::string_view /*stageId*/) {
    return std::nullopt;
}

std::optional<std::string> Logic_Tutorial::GetWaveEndTutorial(std::string_view /*stageId*/,
                                                              int32_t /*waveNo*/) {
    return std::nullopt;
}

engine::Routine Logic_Tutorial::StartTutorialCo(std::string tutoId, std::function<void()> onComplete) {
    LogEx::W(Log::Progress, "Logic_Tutorial: the tutorial director is not built yet: lesson {0} is skipped",
             tutoId);
    if (onComplete) onComplete();
    co_return;
}

void Logic_Tutorial::Clear() {}

void Logic_Tutorial::SkipTutorial(std::string_view stageId) {
    LogEx::W(Log::Progress,
             "Logic_Tutorial: the tutorial director is not built yet: the lessons of {0} are not skipped",
             std::string(stageId));
}
