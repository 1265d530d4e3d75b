// Part of Logic_Stage (battle/world/Logic_Stage.h): building, merging, removing and selling traps,
// and the mana spent on cards (their cost and the trash fee).
#include "battle/world/Logic_Stage.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "app/DynamicResMan.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/hud/Card.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/UIDropMana.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapAudioController.h"
#include "battle/traps/TrapData.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "data/rules/UserMan.h"
#include "data/tables/Card.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "data/tables/Trap.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/notice/Pop_Notice.h"

namespace {

using CardEvents = DevelopeCommon::Broadcaster<std::string>;

// The trash sound, and how many copies of it may play at once.
constexpr const char* kCardDumpSfx = "20160";
constexpr int32_t kCardDumpSfxOverlap = 2;

// The holder is picked by a pointer to member, so one lookup serves both the trap and the effect
// holders. A missing stage manager or holder set gives null, which is passed to the pool as the
// parent.
engine::Object* Holder(engine::Ref<engine::Object> StageHolder::*holder) {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? (holders->*holder).Get() : nullptr;
}

ManaController* ManaPool(StageBase* stage) {
    return stage != nullptr ? stage->manaCon.Get() : nullptr;
}

}  // namespace

Trap* Logic_Stage::GenTrap(InGame::Tile* tile, const std::string& cardId, int32_t cardLv, int32_t mgLv,
                           std::shared_ptr<const StatResearch> research) {
    if (tile == nullptr) return nullptr;
    const Tables::Card::Data* card = Tables::Card::Get(cardId);  // logs a missing row
    if (card == nullptr) return nullptr;
    // The merge level is part of the key: each level of a trap has its own row, with its own
    // prefab, build effect and install sound.
    const Tables::Trap::Data* row = Tables::Trap::Get(card->trapId, mgLv);
    if (row == nullptr) {
        LogEx::E(Log::Battle, "GenTrap: no trap row {0} at merge level {1} for the card {2}", card->trapId,
                 mgLv, cardId);
        return nullptr;
    }
    Trap* trap = PoolFactory::GenerateTrap<Trap>(row->prefabName, Holder(&StageHolder::trapHolder));
    if (trap == nullptr) return nullptr;  // logged by the pool
    const TrapData data = TrapData::New(cardId, row->id, tile, cardLv, mgLv, std::move(research));
    // Activation comes before the tile and the stage learn of the trap, so both receive one that
    // already has its data and its position.
    trap->Activate(data, tile->GetTrapPos(row->figureKind));
    // A kind may finish itself while it activates; one already back in its pool must neither hold
    // a slot nor be listed among the stage's units.
    if (trap->isRecycled) return trap;
    tile->Build(trap);
    if (StageMan* stageMan = StageMan::In()) stageMan->GenerateUnit(trap);
    return trap;
}

Trap* Logic_Stage::Build(InGame::Tile* tile, const std::string& cardId, int32_t cardLv, int32_t mgLv,
                         std::shared_ptr<const StatResearch> research) {
    Trap* trap = GenTrap(tile, cardId, cardLv, mgLv, std::move(research));
    if (trap == nullptr) return nullptr;
    // A trap that finished itself during activation still comes back non-null from GenTrap. It is
    // not treated as a failed build, and the effect and sound follow as long as its row is found.
    const Tables::Trap::Data* row = trap->data.tblTrap();
    if (row == nullptr) return trap;
    if (ParticleFx* fx = PoolFactory::GenerateFx(row->buildFx, Holder(&StageHolder::fxHolder), true)) {
        // The effect starts at the trap's body, or at the trap's own position when it has none.
        const engine::Transform* body = trap->body();
        fx->Activate(body != nullptr ? body->Position() : trap->position(), 0.0f);
    }
    if (!row->sfxInstall.empty()) {
        // The trap's own audio controller plays the sound when there is one; the static Play
        // covers a trap without it.
        if (TrapAudioController* audio = trap->trapAudioController.Get())
            audio->PlaySfx(row->sfxInstall);
        else
            TrapAudioController::Play(row->sfxInstall);
    }
    return trap;
}

void Logic_Stage::Merge(InGame::Tile* tile, const std::string& cardId) {
    if (tile != nullptr) tile->Merge(cardId);
}

void Logic_Stage::RemoveTrap(Trap* trap) {
    if (trap == nullptr) return;
    if (InGame::Tile* tile = trap->data.tile.Get()) tile->RemoveTrap(trap);
    // Input is reset only when the removed trap is the selected one. Removing another trap leaves
    // the player's selected card and open sell controls as they are.
    if (curTrap.GetEvenIfDead() == trap) InputEmptySpace();
    if (StageMan* stageMan = StageMan::In()) stageMan->RemoveUnit(trap);
}

void Logic_Stage::SellTrap(Trap* trap) {
    if (trap == nullptr || !trap->IsActivating()) return;
    bool hasBonus = false;
    // The refund is worked out before the trap is destroyed, because it reads the trap's card row
    // and merge level.
    const int32_t refund = Logic_StageWorld::In()->GetTrapSellMana(trap, hasBonus);
    if (ManaController* mana = ManaPool(stage()))
        mana->GetMana(refund);
    else
        LogEx::E(Log::Battle, "SellTrap: the stage has no mana pool; the refund of {0} is lost", refund);
    // The mana drop is shown while the trap still exists, since it is attached to the body's
    // transform or, without a body, to the trap's own.
    engine::Transform* body = trap->body();
    UI::UIDropMana::Gen(body != nullptr ? body : &trap->Tf(), refund, hasBonus);
    trap->Destory();
    // Selling ends every selection, the hand card included, and closes the sell controls of the
    // remaining traps.
    InputEmptySpace();
}

int32_t Logic_Stage::GetCardDumpCost() {
    // Without loaded rules the fee is 0, so trashing is then free.
    const int32_t fee = Tables::Rules::isLoaded() ? Tables::Rules::Db().data.cardDumpCost : 0;
    // The reduction comes from the user's research; with no user or no research it is 0 and the
    // full fee applies.
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    const StatResearch* research = user != nullptr ? user->rStat.get() : nullptr;
    const float reduce = research != nullptr ? research->Get(STAT::R_CardDumpCostReduce) : 0.0f;
    // Only whole mana of the reduction counts. A reduction above the fee would make trashing pay
    // the player, so the fee stops at 0.
    const double cost = static_cast<double>(fee) - std::trunc(static_cast<double>(reduce));
    // With a fee of 10, a reduction of 2.7 counts as 2 and leaves 8, while a reduction of 12 would
    // give -2 and returns 0.
    return cost > 0.0 ? static_cast<int32_t>(cost) : 0;
}

void Logic_Stage::CardDump(UI::Card* dumpCard) {
    if (dumpCard == nullptr) return;
    ManaController* mana = ManaPool(stage());
    // The payment is the condition itself: the card is announced and recycled only after UseMana
    // has accepted the fee. A refusal leaves the card in the hand and falls through to the notice.
    if (mana != nullptr && mana->UseMana(GetCardDumpCost())) {
        const std::string cardId = dumpCard->cardId;  // the recycle may reuse the card
        // The event goes out before the recycle, so its receivers run while the card has not yet
        // been returned to its pool.
        CardEvents::SendEvent(Constant::Event::TrashCard, cardId,
                              DevelopeCommon::TypeOfMessage::dontRequireReceiver);
        dumpCard->Recycle();
        if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(kCardDumpSfx, kCardDumpSfxOverlap, false);
        return;
    }
    // Only the missing pool is logged; the player sees the same no-mana notice in both cases.
    if (mana == nullptr) LogEx::E(Log::Battle, "CardDump: the stage has no mana pool");
    const DynamicResMan* res = DynamicResMan::In();
    UI::Pop_Notice::Set(res != nullptr ? res->GetSprite("icon_mana") : nullptr,
                        {StringEx::ToLang("notice_no_mana")})
        ->Open();
}

bool Logic_Stage::UseTrapCardCost(const std::string& trapCardId) {
    ManaController* mana = ManaPool(stage());
    if (mana == nullptr) {
        LogEx::E(Log::Battle, "UseTrapCardCost {0}: the stage has no mana pool", trapCardId);
        return false;
    }
    // This both checks and pays: a false result means the caller must not build or merge.
    return mana->UseBuildCost(trapCardId);
}

bool Logic_Stage::HasEnoughUsableMana(const std::string& cardId) {
    const ManaController* mana = ManaPool(stage());
    const Tables::Card::Data* card = Tables::Card::Get(cardId);
    // Nothing is spent here. The pool holds fractions, so 4.9 mana does not cover a cost of 5,
    // while exactly 5 does. An unknown card or a stage without a pool counts as not enough.
    return mana != nullptr && card != nullptr && mana->mana() >= static_cast<float>(card->manaCost);
}
