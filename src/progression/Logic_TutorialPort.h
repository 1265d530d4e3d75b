// Logic_TutorialPort: the battle's tutorial port answered by the scene's Logic_Tutorial, which is
// found or made on each call like the director's own accessor.
#pragma once

#include "battle/world/BattleTutorial.h"

class Logic_TutorialPort : public BattleTutorial {
public:
    // Puts it on Port<BattleTutorial> for this run.
    static void Install();

    // Each forwards to Logic_Tutorial::In(); once the application is quitting and the director is
    // gone, the port's default answers.
    void Init(StageWorld* stageWorld) override;
    void Fin() override;
    std::optional<std::string> GetStageEnterTutorial(std::string_view stageId) override;
    std::optional<std::string> GetWaveEndTutorial(std::string_view stageId, int32_t waveNo) override;
    engine::Routine StartTutorialCo(std::string tutoId, std::function<void()> onComplete) override;
    void Clear() override;
    void SkipTutorial(std::string_view stageId) override;
};
