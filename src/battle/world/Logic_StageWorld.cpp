// Logic_StageWorld: cards played on tiles (merge or build, with the install and merge perks), kill
// rewards, the early wave start bonus and the trap refund.
#include "battle/world/Logic_StageWorld.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/UIDropMana.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Key.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Monster.h"
#include "battle/world/MonsterHudHolder.h"
#include "battle/world/StageDataContainer.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/StageWorld.h"
#include "battle/world/Token.h"
#include "battle/world/UserSkillMan.h"
#include "data/rules/CondiMan.h"
#include "data/rules/RuntimeCacheMan.h"
#include "data/rules/UserMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Constant.h"
#include "data/tables/Rules.h"
#include "data/tables/UserSkill.h"
#include "foundation/DevelopeCommon/Broadcaster.h"
#include "foundation/LogEx.h"
#include "foundation/StringEx.h"
#include "ui/notice/Pop_Notice.h"

namespace {

// Where drops are parented: the stage's holder for loose pieces, or none.
engine::Object* EtcHolder() {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? holders->etcHolder.Get() : nullptr;
}

// The drop point of a monster: its body, else the monster itself.
glm::vec3 BodyPosition(const Monster* monster) {
    const engine::Transform* body = monster->body();
    return body != nullptr ? body->Position() : monster->position();
}

// A missing perk manager reads as 0, so the mana formulas below simply run without a perk share.
float PerkStat(USStat stat) {
    const UserSkillMan* perks = UserSkillMan::In();
    return perks != nullptr ? perks->GetStat(stat) : 0.0f;
}

float ResearchStat(STAT stat) {
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    const StatResearch* research = user != nullptr ? user->rStat.get() : nullptr;
    return research != nullptr ? research->Get(stat) : 0.0f;
}

// A truncation that never leaves the int range (a float beyond it would be undefined to convert).
int64_t TruncSeconds(float seconds) {
    // The clamp works on the upper side only, so the caller must pass a positive value, as
    // GetWaveDelaySkipManaBonus does. For example 12.9 becomes 12, and 3000000000 becomes
    // 2147483520.
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    return static_cast<int64_t>(std::trunc(std::fmin(seconds, kMax)));
}

// The battle counters of a chapter or tutorial stage; none for any other stage.
StageDataContainer* StageData(StageBase* stage) {
    // The cast gives null for another kind of stage and for a null stage alike, so callers test
    // the counters before adding to them.
    auto* world = dynamic_cast<StageWorld*>(stage);
    return world != nullptr ? &world->data : nullptr;
}

using CardEvents = DevelopeCommon::Broadcaster<std::string>;

// A perk's show on a trap: the perk row's HUD effect at the trap's perk pivot and its action sound.
void ShowPerk(UserSkillKind kind, Trap* trap) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(kind);  // logs a missing row
    if (row == nullptr || trap == nullptr) return;
    if (ParticleFx* fx = PoolFactory::GenerateFx(row->hudFxId, EtcHolder(), true)) {
        const TrapHudEntity* hud = trap->hud.Get();
        // A trap without a HUD or without that pivot shows the effect at its own position.
        const engine::Transform* at = hud != nullptr ? hud->Anchor(hud->userSkillFxPivot) : nullptr;
        fx->Activate(at != nullptr ? at->Position() : trap->position(), 0.0f);
    }
    // The sound does not depend on the effect: it plays even when the pool could not supply one.
    if (!row->actionSfx.empty()) {
        if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(row->actionSfx, 0, false);
    }
}

std::shared_ptr<const StatResearch> Research() {
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    return user != nullptr ? user->rStat : nullptr;
}

int32_t CardLv(const std::string& cardId) {
    const UserData::Cards* cards = UserDataMan::data().cards();
    // Without saved cards the card counts as level 1.
    return cards != nullptr ? cards->GetLv(cardId) : 1;
}

}  // namespace

bool Logic_StageWorld::UseCardInTile(const std::string& cardId, InGame::Tile* tile) {
    if (tile == nullptr) return false;
    if (RuntimeCacheMan* cache = RuntimeCacheMan::In()) {
        const engine::Object* target = cache->tutorialInstallFixTarget.Get();
        // While a tutorial target is set, only the tile on that object accepts a card; the others
        // refuse it without a notice. With no target every tile is open.
        if (target != nullptr && target != tile->Owner()) return false;
    }
    Logic_Stage* rules = Logic_Stage::In();
    // This check only looks at the mana and comes before the tile is asked, so a player who is
    // short gets the notice even on a tile that would refuse the card. The payment follows further
    // down.
    if (!rules->HasEnoughUsableMana(cardId)) {
        UI::Pop_Notice::Show({StringEx::ToLang("notice_no_mana")});
        return false;
    }
    // A matching trap takes the card even when the other slot could hold it.
    if (tile->IsMergePossible(cardId)) {
        // The cost is paid before the merge, so a refused payment leaves the tile unchanged and
        // sends no event.
        if (!rules->UseTrapCardCost(cardId)) return false;
        MergeRoutine(tile, cardId);
        CardEvents::SendEvent(Constant::Event::MergeCard, cardId,
                              DevelopeCommon::TypeOfMessage::dontRequireReceiver);
        return true;
    }
    // The tile is asked before the payment, so a refused build costs nothing.
    if (!tile->IsBuildPossible(cardId)) return false;
    if (!rules->UseTrapCardCost(cardId)) return false;
    Install(tile, cardId, CardLv(cardId));
    CardEvents::SendEvent(Constant::Event::BuildCard, cardId,
                          DevelopeCommon::TypeOfMessage::dontRequireReceiver);
    return true;
}

Trap* Logic_StageWorld::Install(InGame::Tile* tile, const std::string& cardId, int32_t cardLv) {
    UserSkillMan* perks = UserSkillMan::In();
    // Asked once and kept: the same answer picks the merge level of the build and decides whether
    // the perk is shown, so the two cannot disagree.
    const bool lv2 = perks != nullptr && perks->IsLv2Use();
    Trap* trap = Logic_Stage::In()->Build(tile, cardId, cardLv, lv2 ? 2 : 1, Research());
    if (trap == nullptr) return nullptr;
    if (lv2) ShowPerk(UserSkillKind::InsLv2, trap);
    if (perks != nullptr) {
        // The attack perks act on the finished trap, so they come after Build and are skipped when
        // it returns none.
        perks->BuffAtkUp(trap);
        perks->BuffAtkSpdUp(trap);
    }
    return trap;
}

void Logic_StageWorld::MergeRoutine(InGame::Tile* tile, const std::string& cardId) {
    if (tile == nullptr) return;
    // The matching trap is looked up before the merge starts, because the perks need to know it
    // before the tile changes.
    StartMergeRoutine(tile, tile->GetMergePossibleTrap(cardId), cardId);
}

void Logic_StageWorld::StartMergeRoutine(InGame::Tile* tile, Trap* trap, const std::string& cardId) {
    UserSkillMan* perks = UserSkillMan::In();
    // The check is made once per played card. Without the perk, the single merge runs at once and
    // no routine is started.
    if (perks == nullptr || !perks->DoubleMergeCheck()) {
        DoMerge(tile, trap, cardId);
        return;
    }
    ShowPerk(UserSkillKind::DoubleMerge, trap);
    // At most one double merge is pending: an earlier one that is still waiting is stopped and
    // does not take its second step.
    if (doubleMergeCo) StopRoutine(doubleMergeCo);
    // The routine outlives this call, so it gets references that can be tested later and its own
    // copy of the card id.
    doubleMergeCo =
        StartRoutine(DoubleMergeCo(engine::Ref<InGame::Tile>(tile), engine::Ref<Trap>(trap), cardId));
}

engine::Routine Logic_StageWorld::DoubleMergeCo(engine::Ref<InGame::Tile> tile, engine::Ref<Trap> trap,
                                                std::string cardId) {
    // The first step may turn the trap into another one, so the second step follows the trap
    // DoMerge returned, not the one passed in.
    Trap* first = DoMerge(tile.Get(), trap.Get(), cardId);
    engine::Ref<Trap> merged(first);
    // Held, so no later activation can get a stat block at the same address.
    const std::shared_ptr<TrapStat> activation = first != nullptr ? first->data.stats : nullptr;
    co_await engine::wait::Seconds(kDoubleMergeDelay);
    Trap* second = merged.Get();
    // Sold, destroyed or given out again by the pool in the meantime: no second step.
    if (second == nullptr || second->isRecycled || !second->IsActivating() || activation == nullptr ||
        second->data.stats != activation)
        co_return;
    // The tile is tested separately, since it may have gone during the delay even though the trap
    // is still there.
    InGame::Tile* at = tile.Get();
    if (at == nullptr) co_return;
    // The second step takes the full path again: the merge perks may act a second time and the
    // merge condition is counted twice for one card.
    DoMerge(at, second, cardId);
}

Trap* Logic_StageWorld::DoMerge(InGame::Tile* tile, Trap* trap, const std::string& cardId) {
    if (tile == nullptr) return trap;
    UserSkillMan* perks = UserSkillMan::In();
    // The order matters: the mana bonus gets the trap before the tile merges it, while the
    // transformation and the shot below act on the merged one.
    if (perks != nullptr && trap != nullptr) perks->DoMergeManaBonus(trap);
    tile->Merge(cardId);
    Trap* result = trap;
    // The transformation may hand back a different trap. The shot, the condition and the caller
    // all use that result, and null ends the chain.
    if (perks != nullptr && result != nullptr) result = perks->DoTransformRandMergeTrap(result);
    if (perks != nullptr && result != nullptr) perks->DoMergeShot(result);
    if (result != nullptr) {
        if (CondiMan* conditions = CondiMan::In())
            conditions->BroadCast(ConditionKind::Merge, ConditionKindMerge::merge, result->data.trapId, 1);
    }
    return result;
}

void Logic_StageWorld::OnMonsterDie(Monster* monster) {
    if (monster == nullptr) return;
    const Tables::Monster::Data* row = monster->tbl();  // logs a missing row
    if (row == nullptr) return;

    DropExpToken(monster);
    // The key count is taken once, so the number of keys shown is the number credited further
    // down.
    const int32_t keys = CalcDropKey(monster);
    ShowKeyDrop(monster, keys);

    bool hasBonus = false;
    const int32_t mana = CalcMonsterDropMana(monster, hasBonus);
    // A drop of 0 or less shows nothing and leaves the pool alone.
    if (mana > 0) {
        BattleEntity* battle = monster->battle.Get();
        MonsterHudHolder* anchors = battle != nullptr ? battle->hudHolder.Get() : nullptr;
        engine::Transform* anchor = anchors != nullptr ? anchors->mana() : nullptr;
        // The drop is attached to the mana anchor of the monster's HUD, or to the monster itself
        // when any link to that anchor is missing.
        UI::UIDropMana::Gen(anchor != nullptr ? anchor : &monster->Tf(), mana, hasBonus);
        StageBase* current = stage();
        ManaController* pool = current != nullptr ? current->manaCon.Get() : nullptr;
        if (pool != nullptr)
            pool->GetMana(mana);
        else
            LogEx::E(Log::to, "OnMonsterDie: no mana pool for the {0} mana of {1}", mana, monster->id);
    }

    StageDataContainer* counters = StageData(stage());
    // Gold is read once as well, so the battle counter and the saved asset grow by the same
    // amount. On a stage without counters the player is still credited.
    const int32_t gold = row->GetDropGold();
    if (gold > 0) {
        if (counters != nullptr) counters->GetGold(gold);
        UserDataMan::AddAsset(UserData::AssetKind::gold, gold);
    }
    if (keys > 0) {
        if (counters != nullptr) counters->GetKey(keys);
        UserDataMan::AddAsset(UserData::AssetKind::key, keys);
    }

    if (CondiMan* conditions = CondiMan::In())
        conditions->BroadCast(ConditionKind::Kill, ConditionKindKill::kill, monster->id, 1);
    // The event is sent last, so its receivers find the mana, gold and keys of this kill already
    // booked.
    DevelopeCommon::Broadcaster<Monster*>::SendEvent(Constant::Event::MonsterDie, monster,
                                                     DevelopeCommon::TypeOfMessage::dontRequireReceiver);
}

void Logic_StageWorld::DropExpToken(Monster* monster) {
    if (monster == nullptr) return;
    const Tables::Monster::Data* row = monster->tbl();
    if (row == nullptr) return;
    StageMan* stageMan = StageMan::In();
    engine::Object* holder = EtcHolder();
    // Tokens start half a unit above the body, and all of them at the same point.
    const glm::vec3 pos = BodyPosition(monster) + glm::vec3(0.0f, 0.5f, 0.0f);
    for (int32_t i = 0; i < row->expToken; ++i) {
        Token* token = PoolFactory::GenerateToken<Token>(Token::TEMPLATE, holder);
        if (token == nullptr) return;  // logged by the pool; the next would fail the same way
        token->Activate(pos);
        // Each token is also registered as a unit of the stage, unlike the keys, which are only
        // activated.
        if (stageMan != nullptr) stageMan->GenerateUnit(token);
    }
}

int32_t Logic_StageWorld::CalcDropKey(Monster* monster) {
    const Tables::Monster::Data* row = monster != nullptr ? monster->tbl() : nullptr;
    return row != nullptr ? row->GetKeyDropAmount() : 0;
}

void Logic_StageWorld::ShowKeyDrop(Monster* monster, int32_t count) {
    if (monster == nullptr) return;
    engine::Object* holder = EtcHolder();
    const glm::vec3 pos = BodyPosition(monster);
    // A count of 0 or less shows nothing. When the pool has no key the display stops, but the
    // amount credited by OnMonsterDie stays the same.
    for (int32_t i = 0; i < count; ++i) {
        Key* key = PoolFactory::GenerateKey<Key>(Key::TEMPLATE, holder);
        if (key == nullptr) return;
        key->Activate(pos);
    }
}

int32_t Logic_StageWorld::CalcMonsterDropMana(Monster* monster, bool& hasBonus) {
    hasBonus = false;
    const Tables::Monster::Data* row = monster != nullptr ? monster->tbl() : nullptr;
    if (row == nullptr) return 0;
    const int32_t bonus = CalcMonsterDropManaBonus(monster);
    // The flag follows the whole-mana bonus, so a perk whose share is floored to 0 is not shown as
    // a bonus.
    hasBonus = bonus > 0;
    return row->dropMana + bonus;
}

int32_t Logic_StageWorld::CalcMonsterDropManaBonus(Monster* monster) {
    const Tables::Monster::Data* row = monster != nullptr ? monster->tbl() : nullptr;
    if (row == nullptr) return 0;
    // Single precision in this order, as the design tuned it: 20 % of 5 is 0.99999994, no bonus.
    const float rate = PerkStat(USStat::KillManaBonus) * 0.01f;
    const float bonus = rate * static_cast<float>(row->dropMana);
    // The bonus is floored, not rounded: 30 % of a drop of 5 is 1.5 and adds 1.
    return static_cast<int32_t>(std::floor(bonus));
}

int32_t Logic_StageWorld::GetWaveDelaySkipManaBonus(float leftTime) {
    // Written as a negation so that NaN is turned away together with 0 and negative times.
    if (!(leftTime > 0.0f)) return 0;
    int64_t div = 0;
    int64_t perStep = 0;
    if (Tables::Rules::isLoaded()) {
        div = Tables::Rules::Db().data.waveSkipBonusDiv;
        perStep = Tables::Rules::Db().data.waveSkipBonus;
    }
    // A divisor of 0 gives a quotient of 0: only the 1 for starting early.
    const int64_t steps = div != 0 ? TruncSeconds(leftTime) / div : 0;
    // Only full steps count. With 12.9 seconds left, a divisor of 5 and 3 mana per step, 12 / 5
    // gives 2 steps and the bonus is 2 x 3 + 1 = 7.
    const int64_t bonus = steps * perStep + 1;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    // The sum is kept in 64 bits and clamped here, so extreme table values end at the int32 limits
    // instead of wrapping.
    return static_cast<int32_t>(bonus > kMax ? kMax : (bonus < kMin ? kMin : bonus));
}

int32_t Logic_StageWorld::GetTrapSellMana(Trap* trap, bool& hasBonus) {
    hasBonus = false;
    if (trap == nullptr) return 0;
    const Tables::Card::Data* card = trap->data.tblCard();
    if (card == nullptr) {
        LogEx::E(Log::to, "GetTrapSellMana: the trap {0} has no card row {1}", trap->id, trap->data.cardId);
        return 0;
    }
    const float perk = PerkStat(USStat::RefundBonus);
    const float research = ResearchStat(STAT::R_SellRefundManaUp);
    // The flag looks at the rates, not at the result: unlike the kill bonus, it is set even when
    // the extra share is too small to change the rounded refund.
    hasBonus = perk + research > 0.0f;
    // Without loaded rules the base rate is 0, and only the perk and research shares refund
    // anything.
    const float refundRate = Tables::Rules::isLoaded() ? Tables::Rules::Db().data.refundRate : 0.0f;
    // Single precision; halves go to the even neighbour (cost 5 at level 1 and 50 % refunds 2).
    const float rate = (perk + research) * 0.01f + refundRate * 0.01f;
    // The card's cost counts once per merge level: cost 5 at level 3 with 50 % gives 7.5, which
    // the rounding below turns into 8.
    const float refund = rate * static_cast<float>(card->manaCost) * static_cast<float>(trap->data.mgLv);
    return static_cast<int32_t>(std::nearbyint(refund));
}
