// SpineVine: the zone slows (given on entry, taken back on exit, stun and recycle) and the cut.
#include "battle/traps/Area/SpineVine.h"

#include <algorithm>

#include "battle/traps/Area/AreaKit.h"
#include "battle/traps/TargetChecker.h"
#include "battle/traps/TrapActionCounter.h"
#include "battle/world/Buff/BuffBase.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Monster.h"
#include "foundation/LogEx.h"

using TrapAI::State;
using TrapAI::StateMachine;

// Slows monsters while they stand in a zone and damages them each time a counter fills. The zone
// callbacks set in Activate give a slow on entry and take it back on exit, while the idle state
// charges and calls Burst. The list of slows is the shared state: OnEnterZone adds to it, and a
// slow that ends reports to OnRemovedBuff, which drops its entry. The damage cycle does not depend
// on that list.
void SpineVine::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    if (TrapActionCounter* counter = action.Get()) counter->SetFull();
    if (TrapAI::TrapAIEntity* brain = ai.Get()) brain->Transition(State::idle, true);
    if (TargetChecker* zone = targetChecker.Get())
        zone->Activate([this](Monster* monster) { OnEnterZone(monster); },
                       [this](Monster* monster) { OnExitZone(monster); });
}

void SpineVine::DeActivate() {
    // The slows go before the base shuts the trap down, because each one calls back into this trap
    // as it is removed.
    RemoveAllBuff();
    Trap::DeActivate();
}

void SpineVine::SetAIState() {
    AreaKit::RegisterStates(*this,
                            {StateMachine::New(
                                 State::idle, [this] { AreaKit::PlayStateAnim(*this, State::idle, true); },
                                 [this] {
                                     TrapActionCounter* counter = action.Get();
                                     if (counter == nullptr) return;
                                     counter->Charge();
                                     if (!counter->isReady()) return;
                                     Burst();
                                     counter->SetEmpty();
                                 },
                                 nullptr),
                             StateMachine::New(
                                 State::stun,
                                 [this] {
                                     AreaKit::PlayStateAnim(*this, State::stun, true);
                                     if (TrapActionCounter* counter = action.Get()) counter->SetEmpty();
                                     // Going back to idle gives no slow back; a new one comes only
                                     // from the zone's enter callback.
                                     RemoveAllBuff();
                                 },
                                 nullptr, nullptr),
                             StateMachine::New(State::die, nullptr, nullptr, nullptr)});
}

void SpineVine::Burst() {
    TargetChecker* zone = targetChecker.Get();
    if (zone == nullptr) return;
    const float damage = data.damage();
    zone->ForEachToCopyLists([this, damage](Monster* monster) {
        if (monster->IsActivating()) monster->TakeDamage(AreaKit::ZoneHit(*this, damage));
    });
}

void SpineVine::OnEnterZone(Monster* monster) {
    // A monster that cannot hold buffs is passed over silently. The warning below is kept for a
    // slow that was refused, or that had no battle rules to give it.
    if (AreaKit::BuffsOf(monster) == nullptr) return;
    Logic_Battle* rules = Logic_Battle::In();
    Buff::BuffBase* slow = rules != nullptr
                               ? rules->AffectBuff(Buff::Kind::Slow, data.Get(STAT::Slow), this, monster,
                                                   Buff::BuffTag::Duplicate | Buff::BuffTag::Zone)
                               : nullptr;
    if (slow == nullptr) {
        LogEx::W(Log::Battle, kRefusedSlowLog);
        return;
    }
    // Without this callback a slow that ended by itself would stay listed as still running.
    slow->onRemoved.Add({this, &SpineVine::OnRemovedBuff});
    buffs.emplace_back(slow);
}

void SpineVine::OnExitZone(Monster* monster) {
    BuffContainer* held = AreaKit::BuffsOf(monster);
    if (held == nullptr) return;
    // The match is only noted inside the loop and removed after it, since the removal erases from
    // the very vector the loop walks.
    Buff::BuffBase* mine = nullptr;
    for (const engine::Ref<Buff::BuffBase>& entry : buffs) {
        Buff::BuffBase* slow = entry.Get();
        // Only slows from this vine's own list are compared with what the monster holds. If two
        // vines slow the same monster and it leaves one zone, the other vine's slow stays.
        if (slow != nullptr && held->HasBuff(slow)) {
            mine = slow;
            break;
        }
    }
    if (mine != nullptr) mine->Remove();  // its removal callback takes it off the list
}

void SpineVine::OnRemovedBuff(Buff::BuffBase* buff) {
    auto found = std::find_if(buffs.begin(), buffs.end(), [buff](const engine::Ref<Buff::BuffBase>& entry) {
        return entry.Get() == buff;
    });
    // A slow that is not listed is ignored, so a repeated call for the same one does no harm.
    if (found != buffs.end()) buffs.erase(found);
}

void SpineVine::RemoveAllBuff() {
    // Each removal calls back OnRemovedBuff, which shortens the list: walk a copy.
    const std::vector<engine::Ref<Buff::BuffBase>> given = buffs;
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (Buff::BuffBase* slow = it->Get()) slow->Remove();
    // Entries whose slow no longer exists had nothing to remove and got no callback; this drops
    // them too.
    buffs.clear();
}
