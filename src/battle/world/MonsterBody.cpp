// The stat block's view of a monster's components.
#include "battle/world/MonsterBody.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Controller/MovementController.h"
#include "foundation/LogEx.h"

MonsterStatBodyPtr MonsterBody::Of(engine::Object* monster) {
    // The view keeps a reference and looks it up again at each call, so it may outlive the monster
    // object.
    return monster != nullptr ? std::make_shared<MonsterBody>(monster) : nullptr;
}

int32_t MonsterBody::TreasureWeight() const {
    const engine::Object* monster = _monster.Get();
    if (monster == nullptr) return 0;
    if (const AIEntity* ai = monster->GetComponentInChildren<AIEntity>(true)) return ai->GetTreasureWeight();
    LogEx::W(Log::Battle, "{0}: no AIEntity, a carried treasure is not weighed", monster->Name());
    return 0;
}

void MonsterBody::SpeedChanged() const {
    const engine::Object* monster = _monster.Get();
    if (monster == nullptr) return;
    // Searched for at each call rather than cached, so a controller added after the view was made
    // is still found. ChangeSpeed is given no value; the call only signals the change.
    if (auto* movement = monster->GetComponentInChildren<Controller::MovementController>(true)) {
        movement->ChangeSpeed();
    } else {
        LogEx::W(Log::Battle, "{0}: no movement controller takes the new speed", monster->Name());
    }
}
