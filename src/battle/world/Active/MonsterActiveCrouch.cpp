// MonsterActiveCrouch: the looped skill and its counted return to Idle.
#include "battle/world/Active/MonsterActiveCrouch.h"

#include <cmath>
#include <memory>

#include "battle/world/Fsm/StateDatas.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterAnimEventEntity.h"
#include "foundation/DelayCallbackManager.h"

void MonsterActiveCrouch::Activate() {
    MonsterActiveBase::Activate();
    // The component is reused between activations, so a count left from an earlier one would end
    // the next crouch too soon.
    eventCount = 0;
}

void MonsterActiveCrouch::OnDoAction(Monster* monster, Unit* /*param*/) {
    if (monster == nullptr) return;
    if (MonsterAnimEventEntity* events = monster->eventHandler.Get()) {
        // By reference: the listener outlives this component, which goes at the monster's
        // deactivation.
        engine::Ref<MonsterActiveCrouch> self(this);
        events->onSkillEvent = [self] {
            if (MonsterActiveCrouch* crouch = self.Get()) crouch->OnSkillEvent();
        };
    }
    auto skill = std::make_shared<Fsm::SkillData>();
    skill->isLoop = true;
    skill->skillIdx = 0;
    // The listener is in place before the state changes, so skill events raised from the start of
    // the loop are counted.
    monster->ChangeState(Fsm::State::Skill, skill, true);
}

void MonsterActiveCrouch::OnSkillEvent() {
    ++eventCount;
    // The option's fraction is cut off: with 3.7 the third event reaches the limit and schedules
    // the return to Idle.
    if (eventCount >= static_cast<int32_t>(std::trunc(data.tbl.skill_opt_float_1)))
        DelayCallbackManager::DelayCallback(0.5f, DelayCallbackManager::Callback(this, &MonsterActiveCrouch::OnChangeIdle));
}

void MonsterActiveCrouch::OnChangeIdle() {
    Monster* monster = owner();
    // Half a second has passed since the event, so the monster may have stopped activating; it
    // must then keep its state.
    if (monster != nullptr && monster->IsActivating()) monster->ChangeState(Fsm::State::Idle, nullptr, true);
}
