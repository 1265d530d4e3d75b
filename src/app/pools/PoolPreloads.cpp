// The pool table of the scenes: fixed templates and the preloads read from the tables and the save.
#include "app/pools/PoolPreloads.h"

#include <exception>
#include <string>
#include <utility>

#include "app/pools/PoolFactory.h"
#include "data/save/Decks.h"
#include "data/save/LocalData.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Bullet.h"
#include "data/tables/Card.h"
#include "data/tables/Fx.h"
#include "data/tables/Monster.h"
#include "data/tables/Skill.h"
#include "data/tables/Stage.h"
#include "data/tables/Trap.h"
#include "foundation/LogEx.h"

namespace {

// Builds the lists of plans that PoolFactory::Fill turns into pools; no object is made here. Some
// plans take literal template names and counts through FixedPreloads, while effects, traps,
// monsters, bullets and skills are read from the data tables. Trap and monster counts also depend
// on the save, through IsEquipped and SelectedStage. The table-driven lists are built inside
// Guarded, so a failed read leaves that plan without preloads but still in the list.
struct Fixed {
    const char* templateName;
    int32_t count;
};

// Turns the literal pairs into preloads in the same order. The create parameter is std::nullopt,
// so the create function gets no row id for these templates.
std::vector<PoolPreload> FixedPreloads(std::initializer_list<Fixed> list) {
    std::vector<PoolPreload> preloads;
    preloads.reserve(list.size());
    for (const Fixed& f : list)
        preloads.push_back({f.templateName, std::nullopt, f.count});
    return preloads;
}

// The kind is plain text that PoolFactory::Fill prints when the key has no binding. The element
// type really used comes from the binding, so changing this string does not change what the pool
// holds.
PoolPlan Plan(const char* key, const char* kind, std::vector<PoolPreload> preloads) {
    return PoolPlan{key, kind, std::move(preloads)};
}

// The pools are filled while the scene's overlay is up: a table or save fault must not stop the
// scene, so each table-driven list logs what it cannot read and goes on without it.
template <class F>
std::vector<PoolPreload> Guarded(const char* what, F&& build) {
    // The list lives inside build, so an exception discards it whole: a fault at the tenth row
    // gives an empty list, not the first nine entries.
    try {
        return build();
    } catch (const std::exception& e) {
        LogEx::E(Log::Resources, "PoolFactory: the {0} preloads cannot be read: {1}", what, e.what());
        return {};
    }
}

// True when the card is in the saved current deck page; false without an open save (logged).
bool IsEquipped(const std::string& cardId) {
    // HasInstance is asked first, so UserDataMan is not touched before the local data exists. No
    // instance and no decks end in the same branch.
    const UserData::Decks* decks = LocalData::HasInstance() ? UserDataMan::data().decks() : nullptr;
    if (decks == nullptr) {
        LogEx::E(Log::Resources, "PoolFactory: no saved decks; trap card {0} counts as not equipped", cardId);
        // Counting as not equipped lowers the preload in Traps() from three to one, so the trap's
        // template still gets an instance.
        return false;
    }
    return decks->IsEquipped(cardId);
}

// The saved stage selection's row; none (logged) without a save or for an id the table lacks.
const Tables::Stage::Data* SelectedStage() {
    // The same order as in IsEquipped: the instance check comes before the cache is read.
    const UserData::GameCache* cache = LocalData::HasInstance() ? UserDataMan::cacheData() : nullptr;
    if (cache == nullptr) {
        LogEx::E(Log::Resources,
                 "PoolFactory: no saved stage selection; only one of each monster is preloaded");
        // A null stage makes Monsters() skip the stage's counts and go on with its loop over the
        // whole monster table.
        return nullptr;
    }
    const Tables::Stage::Data* stage = Tables::Stage::Get(cache->stageId);  // logs "Wrong Id"
    if (stage == nullptr)
        LogEx::E(Log::Resources,
                 "PoolFactory: the saved stage {0} has no row; only one of each monster is preloaded",
                 cache->stageId);
    // Null when the id has no row; the caller treats that like a missing save.
    return stage;
}

}  // namespace

// Asks for three instances of each effect row marked isPool. Each row adds its own entry, even
// when two rows share a prefab name, so such a pair asks for six.
std::vector<PoolPreload> PoolPreloads::Particles() {
    return Guarded("effect", [] {
        std::vector<PoolPreload> preloads;
        for (const auto& [id, row] : Tables::Fx::Db().data) {
            // The prefab name is the name GenerateFx takes by, and the row id travels along as the
            // create parameter.
            if (row.isPool) preloads.push_back({row.prefabName, row.id, 3});
        }
        return preloads;
    });
}

// Goes from each trap card to its trap row and from there to the prefab. Traps that no card refers
// to get no preload.
std::vector<PoolPreload> PoolPreloads::Traps() {
    return Guarded("trap", [] {
        std::vector<PoolPreload> preloads;
        for (const std::string& cardId : Tables::Card::GetCards(CardKind::Trap)) {
            const Tables::Card::Data* card = Tables::Card::Get(cardId);  // logs "Wrong Id"
            // A card without a row is left out, and the remaining cards are still read.
            if (card == nullptr) continue;
            // The card's trap at merge level 1; a missing one is logged by the trap table's look-up.
            const Tables::Trap::Data* trap = Tables::Trap::Get(card->trapId, 1);
            if (trap == nullptr) continue;
            // The create parameter is the trap id, not the card id. With eight equipped cards out
            // of twenty, the list asks for 8 x 3 + 12 x 1 = 36 instances. Without saved decks each
            // card asks for one, and IsEquipped logs once per card.
            preloads.push_back({trap->prefabName, card->trapId, IsEquipped(cardId) ? 3 : 1});
        }
        return preloads;
    });
}

// Two passes feed one list: first the selected stage's monsters in the numbers it needs, then one
// of each monster in the table. Both run in the same guarded call, so an exception in the stage
// pass also loses the entries of the second.
std::vector<PoolPreload> PoolPreloads::Monsters() {
    return Guarded("monster", [] {
        std::vector<PoolPreload> preloads;
        if (const Tables::Stage::Data* stage = SelectedStage()) {
            // Maps a monster id to the number of instances to preload for the stage.
            const DicInt counts = stage->GenerateStageMonsterLists();
            for (const auto& [monsterId, count] : counts) {
                const Tables::Monster::Data* monster = Tables::Monster::Get(monsterId);  // logs "Wrong Id"
                if (monster == nullptr) continue;
                preloads.push_back({monster->prefabName, monsterId, count});
            }
        }
        // Monsters already listed for the stage are not left out here. One with a stage count of 7
        // gets a second entry of 1, so 8 are asked for in all.
        for (const auto& [id, row] : Tables::Monster::Db().data)
            preloads.push_back({row.prefabName, id, 1});
        return preloads;
    });
}

// Five instances for each bullet row, with no filter and no look at the save, so every row added
// to the table adds five objects to a battle's start. The create parameter is projID.
std::vector<PoolPreload> PoolPreloads::Bullets() {
    return Guarded("bullet", [] {
        std::vector<PoolPreload> preloads;
        for (const auto& [id, row] : Tables::Bullet::Db().data)
            preloads.push_back({row.prefabName, row.projID, 5});
        return preloads;
    });
}

// One instance for each skill row, whichever skills the player owns, with the row id as create
// parameter.
std::vector<PoolPreload> PoolPreloads::Skills() {
    return Guarded("skill", [] {
        std::vector<PoolPreload> preloads;
        for (const auto& [id, row] : Tables::Skill::Db().data)
            preloads.push_back({row.prefabName, row.id, 1});
        return preloads;
    });
}

// These plans come before the lobby or battle ones, because PoolFactory::CreatePool fills them
// first. The absorb templates ask for 3 x 15 = 45 instances.
std::vector<PoolPlan> PoolPreloads::Common() {
    std::vector<PoolPlan> plans;
    plans.push_back(
        Plan(PoolFactory::POOL_OBJ_UICurvedAbosrb, "UI.UICurveAbsorb",
             FixedPreloads({{"UIAbsorbKey", 15}, {"UIAbsorbUserExp", 15}, {"UIAbsorbDiamond", 15}})));
    // Even with an empty list the plan stays, so the effect pool itself is still made.
    plans.push_back(Plan(PoolFactory::PARTICLEFX, "ParticleFx", Particles()));
    return plans;
}

// One plan holds all the lobby's slots, since they share the UISlot key and differ only by
// template name. Together they ask for 469 instances, 100 of them UISlotRanking, so a raised count
// here directly adds work when the lobby starts.
std::vector<PoolPlan> PoolPreloads::Lobby() {
    std::vector<PoolPlan> plans;
    plans.push_back(Plan(PoolFactory::UISlot, "UI.UISlot",
                         FixedPreloads({{"UISlotButtonCardSort", 5},
                                        {"UISlotCardStat", 12},
                                        {"UISlotChapter", 10},
                                        {"UISlotCheat", 20},
                                        {"UISlotDeckPage", 5},
                                        {"UISlotStage", 15},
                                        {"UISlotCardBoxOpen", 9},
                                        {"UISlotCardLobby", 9},
                                        {"UISlotCardLocked", 15},
                                        {"UISlotShopPackage", 1},
                                        {"UISlotShopPackageAdRemove", 1},
                                        {"UISlotShopPackageDaily", 1},
                                        {"UISlotShopPackageFreePack", 1},
                                        {"UISlotShopCardBox", 3},
                                        {"UISlotShopDaily", 6},
                                        {"UISlotShopDiamond", 6},
                                        {"UISlotShopGold", 6},
                                        {"UISlotReward", 12},
                                        {"UISlotLuckyBox", 6},
                                        {"UISlotShopCardCount", 4},
                                        {"UISlotCardStatUpgrade", 4},
                                        {"UISlotStarRewardChapter", 4},
                                        {"UISlotStarRewardGroup", 20},
                                        {"UISlotStarStageProgress", 15},
                                        {"UISlotMonsterPreview", 15},
                                        {"UISlotDailyQuest", 10},
                                        {"UISlotShopPackageLimit", 2},
                                        {"UISlotRanking", 100},
                                        {"UISlotCardTrap", 8},
                                        {"UISlotPvpMonster", 16},
                                        {"UISlotPvpMonsterStat", 32},
                                        {"UISlotPvpMonsterChapter", 4},
                                        {"UISlotCardMonsterMatching", 4},
                                        {"UISlotCardTrapMatching", 8},
                                        {"UISlotPvpWeeklyRanking", 25},
                                        {"UISlotPvpRouletteCell", 10},
                                        {"UISlotTrapPass", 30},
                                        {"UISlotResearch", 9},
                                        {"UISlotAttendanceReward", 6}})));
    return plans;
}

// The whole list, with its table and save reads, is built before PoolFactory::Fill makes the first
// of these pools. The tables and the stage selection must therefore be ready when this is called;
// a stage chosen later does not change the counts.
std::vector<PoolPlan> PoolPreloads::Game() {
    std::vector<PoolPlan> plans;
    plans.push_back(Plan(PoolFactory::CARD, "UI.Card", FixedPreloads({{"CardTrap", 4}, {"CardMonster", 4}})));
    plans.push_back(Plan(PoolFactory::TRAP, "Trap", Traps()));
    // Fourteen templates and 116 instances under one key. Names must match what callers pass to
    // GenerateHUD, which takes by template name.
    plans.push_back(Plan(PoolFactory::HUD, "UI.HUD",
                         FixedPreloads({{"HPBar", 20},
                                        {"HPBarTrap", 20},
                                        {"HUDLog", 20},
                                        {"SPBarTrap", 20},
                                        {"UIDamage", 1},
                                        {"UIDropGold", 10},
                                        {"UIDropMana", 10},
                                        {"HUDTrapSelector", 2},
                                        {"HUDTrapSell", 2},
                                        {"HUDMergeArrow", 4},
                                        {"HUDMergeLv", 4},
                                        {"CardGhost", 1},
                                        {"UIWaveTimer", 1},
                                        {"UIWaveTimerPvp", 1}})));
    plans.push_back(Plan(PoolFactory::MONSTER, "Monster", Monsters()));
    plans.push_back(Plan(PoolFactory::BULLET, "Bullet", Bullets()));
    plans.push_back(Plan(PoolFactory::SKILL, "Skill", Skills()));
    // The same key as the lobby's slot plan but its own template list. UISlotCheat, UISlotLuckyBox
    // and UISlotReward appear in both, here with 10, 6 and 6 instances against 20, 6 and 12 there.
    plans.push_back(Plan(PoolFactory::UISlot, "UI.UISlot",
                         FixedPreloads({{"UISlotCheat", 10},
                                        {"UISlotSkillRulletCell", 19},
                                        {"UISlotPartyMarker", 5},
                                        {"UISlotSkillPause", 5},
                                        {"UISlotLuckyBox", 6},
                                        {"UISlotReward", 6}})));
    plans.push_back(
        Plan(PoolFactory::UIPOP, "UI.UIPop",
             FixedPreloads(
                 {{"UIPopTakeEffectSkill", 2}, {"UIPopKey", 2}, {"UIPopMana", 2}, {"UIPopMergeLv", 2}})));
    plans.push_back(Plan(PoolFactory::POOL_OBJ_Treasure, "Treasure", FixedPreloads({{"Treasure", 3}})));
    plans.push_back(Plan(PoolFactory::POOL_OBJ_Token, "Token", FixedPreloads({{"Token", 50}})));
    plans.push_back(Plan(PoolFactory::POOL_OBJ_UIToken, "UI.UIToken", FixedPreloads({{"UIToken", 50}})));
    plans.push_back(Plan(PoolFactory::POOL_OBJ_Key, "Key", FixedPreloads({{"Key", 50}})));
    plans.push_back(Plan(PoolFactory::POOL_OBJ_GuideRange, "Guide", FixedPreloads({{"GuideRange", 1}})));
    plans.push_back(Plan(PoolFactory::POOL_OBJ_MergeShotContainer, "MergeShotOrbitContainer",
                         FixedPreloads({{"MergeShotOrbitContainer", 3}})));
    plans.push_back(
        Plan(PoolFactory::POOL_OBJ_Trigger, "TriggerObject", FixedPreloads({{"TriggerObject", 3}})));
    return plans;
}
