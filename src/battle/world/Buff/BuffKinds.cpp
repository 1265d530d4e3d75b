// The buff kind table: which class each Buff::Kind makes.
#include "battle/world/Buff/BuffKinds.h"

#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Buff/DmgTr.h"
#include "battle/world/Buff/DmgVenom.h"
#include "battle/world/Buff/Markers.h"
#include "battle/world/Buff/MonsterStatBuffs.h"
#include "battle/world/Buff/Paralysis.h"
#include "battle/world/Buff/TrapStatBuffs.h"
#include "battle/world/Buff/Wind.h"

namespace Buff {

namespace {

// Fills the buff factory's table, giving each kind listed below its class unless a creator is
// already in the slot, which then stays.
template <class T>
bool Ensure(Kind kind) {
    if (BuffBase::GetFactory(kind)) return true;
    return BuffBase::RegisterKind<T>(kind);
}

}  // namespace

bool RegisterKinds() {
    bool all = true;
    // Ensure stands left of && so that it runs even after an earlier kind failed. Written the
    // other way round, one refusal would short-circuit the rest and leave those kinds without a
    // class, while the result would be false in both cases.
    all = Ensure<Slow>(Kind::Slow) && all;
    all = Ensure<Shock>(Kind::Shock) && all;
    all = Ensure<Freeze>(Kind::Freeze) && all;
    all = Ensure<Wind>(Kind::Wind) && all;
    all = Ensure<DmgVenom>(Kind::DmgVenom) && all;
    all = Ensure<DmgTr>(Kind::DmgTr) && all;
    all = Ensure<SlowTr>(Kind::SlowTr) && all;
    all = Ensure<MovSpdUp>(Kind::MovSpdUp) && all;
    all = Ensure<AtkUp>(Kind::AtkUp) && all;
    all = Ensure<AtkSpdUp>(Kind::AtkSpdUp) && all;
    all = Ensure<Paralysis>(Kind::Paralysis) && all;
    return all;
}

}  // namespace Buff
