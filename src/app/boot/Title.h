// GM::Title: the title scene's script. It builds the boot as ten steps of weight 1 on the step
// sequencer and opens the title panel with them; the panel plays them and picks the next scene.
#pragma once

#include <cstdint>

#include "app/modes/GameMode.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/SeqProc.h"

namespace GM {

class Title : public GameMode {
public:
    static constexpr const char* kSequenceName = "Title";
    static constexpr int32_t kStepCount = 10;
    // Seconds of game time between two looks at the game-service answer.
    static constexpr float kLogInPollSeconds = 0.5f;
    // Seconds of game time after which boot step 9 stops waiting for a log-in answer that may
    // never come (already authenticated, or no service) and the boot goes on logged out. Long
    // enough for a slow first authentication, short enough not to look like a hang.
    static constexpr float kLogInTimeoutSeconds = 10.0f;

    engine::Ref<SeqProc> process;

    void OnStart() override;

    // The steps, in their order; each moves the sequence on with GoNext.
    void BaseInitCo(SeqProc& seq);
    engine::Routine AppSettingCo(SeqProc* seq);
    void ResouceLoad(SeqProc& seq);
    void UserDataInit(SeqProc& seq);
    void ManagersInit(SeqProc& seq);
    void GameInit(SeqProc& seq);
    void ConfigSetting(SeqProc& seq);
    engine::Routine PremissionRequestCo(SeqProc* seq);
    engine::Routine GameServiceLogInCo(SeqProc* seq);
    engine::Routine TermsRequestCo(SeqProc* seq);

    // Boot step 2's work: stores the device language (or the default one) when none is stored.
    static void LangSetting();

    // Whether the log-in answered during the current step 9.
    bool logInAnswered() const { return logInAnswered_; }

private:
    void AddSteps(SeqProc& seq);
    void LogStep(int32_t number, const char* name) const;

    bool logInAnswered_ = false;
};

}  // namespace GM
