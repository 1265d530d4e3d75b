// Logic_Stage: removing, touching and selling traps.
#include <cstdint>

#include "battle/hud/ManaController.h"
#include "battle/hud/UIDropMana.h"
#include "battle/traps/Trap.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageMan.h"
#include "data/rules/UnlockKind.h"
#include "data/rules/UnlockMan.h"
#include "data/tables/Constant.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"

namespace {

using TouchBus = DevelopeCommon::Broadcaster<Trap*>;

// Every cached trap's sell controls closed, then "TouchTrap" with none: the hand's sell panel
// closes with them.
void CloseSellHud(StageBase* stage) {
    if (stage != nullptr) {
        for (const engine::Ref<Trap>& entry : stage->cUnit.traps) {
            if (Trap* trap = entry.Get()) trap->ToggleSellHUD(false);
        }
    }
    TouchBus::SendEvent(Constant::Event::TrapSelected, nullptr,
                        DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

}  // namespace

void Logic_Stage::RemoveTrap(Trap* trap) {
    if (trap == nullptr) return;
    if (InGame::Tile* tile = trap->data.tile) tile->RemoveTrap(trap);
    if (curTrap.GetEvenIfDead() == trap) {
        CloseSellHud(stage());
        curTrap = nullptr;
    }
    if (StageMan* stageMan = StageMan::In()) stageMan->RemoveUnit(trap);
}

void Logic_Stage::TouchTrap(Trap* trap) {
    if (trap == nullptr) return;
    // Playing a selected hand card on the trap's tile comes with the hand's cards.
    const UnlockMan* unlocks = UnlockMan::In();
    if (unlocks == nullptr || !unlocks->IsUnlock(UnlockKind::sellTrap)) return;
    // At most one sell control is open: every other closes first.
    CloseSellHud(stage());
    trap->ToggleSellHUD(true);
    curTrap = trap;
    TouchBus::SendEvent(Constant::Event::TrapSelected, trap,
                        DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

void Logic_Stage::SellTrap(Trap* trap) {
    if (trap == nullptr || !trap->IsActivating()) return;
    bool hasBonus = false;
    const int32_t refund = Logic_StageWorld::In()->GetTrapSellMana(trap, hasBonus);
    StageBase* current = stage();
    if (ManaController* mana = current != nullptr ? current->manaCon.Get() : nullptr)
        mana->GetMana(refund);
    else
        LogEx::E(Log::Battle, "SellTrap: the stage has no mana pool; the refund of {0} is lost", refund);
    engine::Transform* body = trap->body();
    UI::UIDropMana::Gen(body != nullptr ? body : &trap->Tf(), refund, hasBonus);
    trap->Destory();
    CloseSellHud(current);
    curTrap = nullptr;
}
