// AreaKit: animations by state, zone hit records, buff containers and the stage's holders.
#include "battle/traps/Area/AreaKit.h"

#include <string>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Monster.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "engine/text/EnumNames.h"

namespace AreaKit {

namespace {

// Points into the row instead of copying, so the result is good only as long as the row. Null
// means the row has no column for that state, as for die.
const std::string* RowName(const Tables::TrapAnim::Data& row, TrapAI::State state) {
    switch (state) {
        case TrapAI::State::idle:
            return &row.idle;
        case TrapAI::State::attack:
            return &row.attack;
        case TrapAI::State::stop:
            return &row.stop;
        case TrapAI::State::stun:
            return &row.stun;
        case TrapAI::State::action_01:
            return &row.action_01;
        case TrapAI::State::action_02:
            return &row.action_02;
        default:
            return nullptr;
    }
}

}  // namespace

void PlayStateAnim(Trap& trap, TrapAI::State state, bool isLoop) {
    TrapRenderEntity* drawing = trap.render.Get();
    if (drawing == nullptr) return;
    const Tables::TrapAnim::Data* row = trap.data.tblAnim();
    // The state's own word stands in for three cases: no row, no column for the state, or an empty
    // cell. A row whose stun cell is empty thus plays "stun".
    const std::string* named = row != nullptr ? RowName(*row, state) : nullptr;
    const std::string name =
        named != nullptr && !named->empty() ? *named : std::string(engine::EnumName(state));
    drawing->PlayAnim(name, isLoop);
}

GD::DamagableData ZoneHit(const Trap& trap, float damage, GD::FxType fxType) {
    return TrapKit::MeleeHit(damage, trap.Owner(), fxType);
}

// A null monster, one without a battle entity and one whose entity has no container all end in
// null, so callers need to test only the result.
BuffContainer* BuffsOf(const Monster* monster) {
    const BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    return battle != nullptr ? battle->buffCon() : nullptr;
}

void RegisterStates(Trap& trap, std::initializer_list<std::shared_ptr<TrapAI::StateMachine>> machines) {
    TrapAI::TrapAIEntity* brain = trap.ai.Get();
    // A trap activated again registers again, and its states would be added twice without this
    // check. It also means that all machines of a trap must come in one call, since a later call
    // adds nothing.
    if (brain == nullptr || brain->isSet()) return;
    for (const auto& machine : machines)
        brain->AddState(machine);
}

engine::Object* EffectHolder() {
    // The member pointer picks which of the stage's holders is looked up.
    return TrapKit::Holder(&StageHolder::fxHolder);
}

}  // namespace AreaKit
