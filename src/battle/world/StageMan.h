// StageMan: the battle scene's stage manager, the one way the rest of the game reaches the stage
// being played. It lives and dies with its scene.
#pragma once

#include "battle/world/StageBase.h"
#include "battle/world/StageMode.h"
#include "engine/core/Ref.h"
#include "foundation/SingletonMonoD.h"

class StageMan : public SingletonMonoD<StageMan> {
public:
    StageMode mode = StageMode::None;  // the kind of battle this scene plays
    engine::Ref<StageBase> stage;      // the scene's stage

    // The current stage is playing; false while the scene has no stage.
    bool IsPlaying() const {
        const StageBase* current = stage.Get();
        return current != nullptr && current->IsPlaying();
    }
};
