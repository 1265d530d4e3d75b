// The tutorial port through the tutorial director (whose stage reference needs the whole stage).
#include "progression/Logic_TutorialPort.h"

#include <memory>
#include <utility>

#include "battle/world/StageWorld.h"
#include "foundation/Port.h"
#include "progression/Logic_Tutorial.h"

// Connects the battle's tutorial port to the scene's director. Install puts a stateless instance
// on the port, and each call then looks the director up again, so no pointer to it outlives a
// call. When there is no director, the questions, Init, StartTutorialCo and SkipTutorial fall back
// to the BattleTutorial base, while Fin and Clear do nothing.
void Logic_TutorialPort::Install() {
    Port<BattleTutorial>::Install(std::make_shared<Logic_TutorialPort>());
}

void Logic_TutorialPort::Init(StageWorld* stageWorld) {
    if (Logic_Tutorial* director = Logic_Tutorial::In()) return director->Init(stageWorld);
    BattleTutorial::Init(stageWorld);
}

void Logic_TutorialPort::Fin() {
    if (Logic_Tutorial* director = Logic_Tutorial::In()) director->Fin();
}

std::optional<std::string> Logic_TutorialPort::GetStageEnterTutorial(std::string_view stageId) {
    if (Logic_Tutorial* director = Logic_Tutorial::In()) return director->GetStageEnterTutorial(stageId);
    return BattleTutorial::GetStageEnterTutorial(stageId);
}

std::optional<std::string> Logic_TutorialPort::GetWaveEndTutorial(std::string_view stageId, int32_t waveNo) {
    if (Logic_Tutorial* director = Logic_Tutorial::In()) return director->GetWaveEndTutorial(stageId, waveNo);
    return BattleTutorial::GetWaveEndTutorial(stageId, waveNo);
}

engine::Routine Logic_TutorialPort::StartTutorialCo(std::string tutoId, std::function<void()> onComplete) {
    // This is a plain function handing on the director's routine, so the director is chosen when
    // the call is made, not when the routine runs. The arguments are moved in only one of the two
    // branches, so the fallback still gets them whole.
    if (Logic_Tutorial* director = Logic_Tutorial::In())
        return director->StartTutorialCo(std::move(tutoId), std::move(onComplete));
    return BattleTutorial::StartTutorialCo(std::move(tutoId), std::move(onComplete));
}

void Logic_TutorialPort::Clear() {
    if (Logic_Tutorial* director = Logic_Tutorial::In()) director->Clear();
}

void Logic_TutorialPort::SkipTutorial(std::string_view stageId) {
    if (Logic_Tutorial* director = Logic_Tutorial::In()) return director->SkipTutorial(stageId);
    BattleTutorial::SkipTutorial(stageId);
}
