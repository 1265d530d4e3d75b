// The perks' hand-off from the condition bus.
#include "battle/world/StagePerkListener.h"

#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"

void StagePerkListener::OnConditionChanged(const CondiKey& key, uint64_t value) {
    // In the lobby and between battles there is no user-skill manager or no playing stage.
    UserSkillMan* perks = UserSkillMan::In();
    const StageMan* stageMan = StageMan::In();
    if (perks == nullptr || stageMan == nullptr || !stageMan->IsPlaying()) return;
    perks->OnConditionChanged(key, value);
}
