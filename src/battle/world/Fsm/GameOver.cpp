// Fsm::GameOver: the monster stands still once the stage or the match has ended.
#include "battle/world/Fsm/GameOver.h"

#include "battle/world/Fsm/StateSteps.h"
#include "battle/world/Monster.h"

namespace Fsm {

void GameOver::DoEnter(int32_t /*trackIndex*/) {
    steps::Play(monster(), MonsterAnimKind::idle, true);
}

}  // namespace Fsm
