// CannonSight: the on-screen monster queries through the stage's finder.
#include "battle/traps/Cannon/CannonSight.h"

#include "battle/traps/TrapKit.h"
#include "battle/world/GameRect.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageMan.h"

namespace CannonSight {

namespace {

// Looks the stage up afresh on each call and keeps no pointer, so a query cannot use a stage left
// over from an earlier battle. Null covers both a missing stage manager and a manager with no
// stage, so callers test it before using the finder.
StageBase* PlayedStage() {
    StageMan* stageMan = StageMan::In();
    return stageMan != nullptr ? stageMan->stage.Get() : nullptr;
}

}  // namespace

bool IsMonsterOnScreen() {
    StageBase* stage = PlayedStage();
    return stage != nullptr && stage->finder.IsUnitInGameView(Unit::Kind::monster, GameRect::Get());
}

Unit* RandomMonsterOnScreen() {
    StageBase* stage = PlayedStage();
    return stage != nullptr ? stage->finder.GetRandomUnitInGameView(Unit::Kind::monster, GameRect::Get())
                            : nullptr;
}

bool IsStageEnded() {
    return TrapKit::IsStageEnded();
}

}  // namespace CannonSight
