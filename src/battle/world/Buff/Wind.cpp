// Buff::Wind: the push chosen by the monster's facing at activation.
#include "battle/world/Buff/Wind.h"

#include <cmath>
#include <utility>

#include "battle/world/Buff/BuffTargets.h"
#include "battle/world/Controller/MovementController.h"
#include "battle/world/Fsm/StateSteps.h"

namespace Buff {

void Wind::Init(const Data& newData, RemovedCallback removed) {
    BuffBase::Init(newData, std::move(removed));
    _owner = MonsterOf(data);
}

void Wind::Activate() {
    BuffBase::Activate();
    _power = 0.0f;
    // None marks that no choice has been made yet; UpdateData relies on it to let a wind that
    // started at power 0 choose later.
    _stat = STAT::None;
    if (data.power != 0.0f) Choose();
}

void Wind::UpdateData(const Data& newData) {
    BuffBase::UpdateData(newData);
    if (!isActivated) return;
    if (_stat == STAT::None) {
        if (data.power != 0.0f) Choose();
        return;
    }
    // Only the size of the new power counts here: a Boost of 30 renewed with -20 becomes a Boost
    // of 20, not a Slow.
    _power = std::fabs(data.power);
    Apply(_stat, _power);
}

void Wind::Choose() {
    const Monster* monster = _owner.Get();
    const Controller::MovementController* movement = Fsm::steps::Movement(monster);
    // Without a movement the monster's own facing answers.
    const bool facingRight =
        movement != nullptr ? movement->IsFacingRight() : (monster != nullptr && monster->IsFacingRight());
    // Both sides say "right" or both say "left" when the monster moves with the wind. Power -30 on
    // a monster facing left compares false with false and gives Boost 30; facing right it gives
    // Slow 30.
    const bool withWind = (data.power > 0.0f) == facingRight;
    _stat = withWind ? STAT::Boost : STAT::Slow;
    _power = std::fabs(data.power);
    Apply(_stat, _power);
}

std::shared_ptr<Stat> Wind::TargetStats() const {
    return StatsOf(_owner.Get());
}

void Wind::Recalc() const {
    RecalcStats(_owner.Get());
}

}  // namespace Buff
