// The battle's user skills at work: perk units, trap buffs, the merge, install, wave and kill
// perks, and the treasure perks.
#include "battle/world/UserSkill/BattleUserSkillMan.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/GameFactory.h"
#include "app/effects/ParticleFx.h"
#include "app/pools/PoolFactory.h"
#include "app/sound/SoundMan.h"
#include "battle/hud/IUIHolder.h"
#include "battle/hud/ManaController.h"
#include "battle/hud/PopKind.h"
#include "battle/hud/UIDropMana.h"
#include "battle/hud/UIPop.h"
#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/MeteorSpawner.h"
#include "battle/traps/Actor/ReaperSpawner.h"
#include "battle/traps/Actor/Sniper.h"
#include "battle/traps/MergeShot/MergeShotOrbitContainer.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapHudEntity.h"
#include "battle/world/BattleEntity.h"
#include "battle/world/Buff/Data.h"
#include "battle/world/BuffContainer.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Battle.h"
#include "battle/world/Logic_Stage.h"
#include "battle/world/Logic_StageWorld.h"
#include "battle/world/Map/TileController.h"
#include "battle/world/Monster.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/Treasure.h"
#include "battle/world/TreasureRoom.h"
#include "battle/world/WorldGenerator.h"
#include "data/rules/ConditionKind.h"
#include "data/rules/UserMan.h"
#include "data/save/UserDataMan.h"
#include "data/tables/Card.h"
#include "data/tables/UserSkill.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "foundation/LogEx.h"
#include "foundation/Rands.h"
#include "foundation/StringEx.h"

namespace {

// The member pointer picks which holder is wanted, so one function serves all the parents used
// below. It gives null when the stage manager, its holder set or the chosen object is absent, and
// callers pass that null on as the parent.
engine::Object* Holder(engine::Ref<engine::Object> StageHolder::*holder) {
    StageMan* stageMan = StageMan::In();
    StageHolder* holders = stageMan != nullptr ? stageMan->holders.Get() : nullptr;
    return holders != nullptr ? (holders->*holder).Get() : nullptr;
}

// A unit without a "body" child gives its own position instead, so merge shots have a start point
// either way.
glm::vec3 BodyPosition(const Unit* unit) {
    const engine::Transform* body = unit->body();
    return body != nullptr ? body->Position() : unit->position();
}

// Returned as a shared pointer, so the caller keeps the stats alive while it uses them; null when
// there is no UserMan.
std::shared_ptr<const StatResearch> Research() {
    const UserMan* user = UserMan::HasInstance() ? UserMan::In() : nullptr;
    return user != nullptr ? user->rStat : nullptr;
}

// A whole number out of a float stat; values beyond the int range (never authored) are clamped
// first, since converting them would be undefined.
int32_t Trunc(float value) {
    // NaN has to be caught here: clamp would let it through, as every comparison with it is false,
    // and converting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
    // Cuts toward zero: 2.9 gives 2, -2.9 gives -2, and 3e9 is first clamped to 2147483520.
    return static_cast<int32_t>(std::trunc(std::clamp(value, -kMax, kMax)));
}

// Credits the stage's pool, or logs the lost amount under the perk's name when the stage or its
// pool is gone. Callers carry on with their sound in both cases.
void AddMana(StageBase* stage, int32_t amount, const char* perk) {
    ManaController* mana = stage != nullptr ? stage->manaCon.Get() : nullptr;
    if (mana != nullptr)
        mana->GetMana(amount);
    else
        LogEx::E(Log::Stage, "UserSkillMan: no mana pool for the {0} mana of the {1} perk", amount, perk);
}

}  // namespace

// --- lifecycle ---

void BattleUserSkillMan::Init(StageBase* stage) {
    data.Init();
    // Held as a Ref, so each later use asks for the stage again and copes with null.
    _stage = stage;
}

// The perk units are taken down first, and the skill data is finished only after that.
void BattleUserSkillMan::Fin() {
    ClearAll();
    data.Fin();
}

// Drops the perk data and the four units but keeps the stage bound. Since each unit reference ends
// up null, the next Add call for a perk builds a new unit.
void BattleUserSkillMan::ClearAll() {
    data.Reset();
    RemoveUnit(meteorSpawner);
    RemoveUnit(reapSpawner);
    RemoveUnit(bomberMan);
    RemoveUnit(sniper);
}

template <class T>
void BattleUserSkillMan::RemoveUnit(engine::Ref<T>& unit) {
    T* present = unit.Get();
    // Cleared before Fin runs, so whatever Fin sets off already finds the perk without a unit;
    // DoReaper, for one, then does nothing.
    unit = nullptr;
    if (present == nullptr) return;
    present->Fin();
    // Unregistering needs the unit still alive, so the object is destroyed last.
    if (StageMan* stageMan = StageMan::In()) stageMan->RemoveUnit(present);
    // The whole object goes, with every component on it, not only the T.
    engine::Object::Destroy(present->Owner());
}

// The order matters: KillAutoInstall reads the progress held in data, so data has to take the
// change first. The key carries its kind as text, hence the comparison with the enum member's
// name.
void BattleUserSkillMan::OnConditionChanged(const CondiKey& key, uint64_t val) {
    data.OnChangedCondi(key, val);
    if (key.kind == engine::ToString(ConditionKind::Kill)) KillAutoInstall(key);
}

// --- summons ---

template <class T>
T* BattleUserSkillMan::CreateUnit(const char* templateName, engine::Object* holder) {
    engine::Object* instance = GameFactory::Create(templateName, holder);  // logs a missing template
    if (instance == nullptr) {
        LogEx::W(Log::Stage,
                 "UserSkillMan: no {0} template is registered in this scene: its perk has no unit",
                 templateName);
        return nullptr;
    }
    // T may be any component of the new object; the caller gets that component, and RemoveUnit
    // later reaches the object through its Owner.
    if (T* unit = instance->GetComponent<T>()) return unit;
    LogEx::E(Log::Stage, "UserSkillMan: the template {0} has no {0} unit", templateName);
    // Without its T the object would stay under the holder with nobody keeping a reference to it.
    engine::Object::Destroy(instance);
    return nullptr;
}

// The first call builds and registers the unit; later calls find it and only hand it new numbers.
// Reaper and bomber follow the same pattern.
void BattleUserSkillMan::AddSniper(const std::string& skillId) {
    if (sniper.Get() == nullptr) {
        Sniper* made = CreateUnit<Sniper>(Sniper::TEMPLATE, Holder(&StageHolder::skillHoler));
        // The reference stays null after a failure, so the next call for this perk tries to create
        // the unit again.
        if (made == nullptr) return;
        made->Init(skillId);
        made->Activate(glm::vec3(0.0f));
        if (StageMan* stageMan = StageMan::In()) stageMan->GenerateUnit(made);
        sniper = made;
    }
    // Runs for a new and an existing unit alike, with the stats as they stand now, which is how a
    // higher level reaches a sniper already at work.
    sniper->Set(GetStat(USStat::SniperDmg), GetStat(USStat::SniperCD));
}

void BattleUserSkillMan::AddReaper(const std::string& skillId) {
    if (reapSpawner.Get() == nullptr) {
        ReaperSpawner* made =
            CreateUnit<ReaperSpawner>(ReaperSpawner::TEMPLATE, Holder(&StageHolder::skillHoler));
        if (made == nullptr) return;
        made->Init(skillId);
        made->Activate();
        if (StageMan* stageMan = StageMan::In()) stageMan->GenerateUnit(made);
        reapSpawner = made;
    }
    // Set comes after Activate for a new spawner, and is the only step for one that exists.
    reapSpawner->Set(GetStat(USStat::ReaperConHp), GetStat(USStat::ReaperRatio));
}

// Unlike the other perk units, a new spawner is not activated inside the creation branch, because
// the Activate at the end runs on every call.
void BattleUserSkillMan::AddMetheo(const std::string& skillId) {
    if (meteorSpawner.Get() == nullptr) {
        MeteorSpawner* made =
            CreateUnit<MeteorSpawner>(MeteorSpawner::TEMPLATE, Holder(&StageHolder::skillHoler));
        if (made == nullptr) return;
        made->Init(skillId);
        if (StageMan* stageMan = StageMan::In()) stageMan->GenerateUnit(made);
        meteorSpawner = made;
    }
    // Every level restarts the drop loop with the new numbers.
    meteorSpawner->Set(GetStat(USStat::MeteorDmg), GetStat(USStat::MeteorCDMin),
                       GetStat(USStat::MeteorCDMax));
    // Has to follow Set, so that the restarted loop begins with the new damage and cooldown range.
    meteorSpawner->Activate();
}

// The bomber lives under the treasure room's own holder rather than the shared skill holder, so a
// missing room means no bomber. An existing bomber needs no room and goes straight to its new
// numbers.
void BattleUserSkillMan::AddBomberMan(const std::string& skillId) {
    if (bomberMan.Get() == nullptr) {
        StageBase* stage = _stage.Get();
        TreasureRoom* room = stage != nullptr ? stage->treasureRoom.Get() : nullptr;
        if (room == nullptr) {
            LogEx::E(Log::Stage, "UserSkillMan: no treasure room for the bomber of {0}", skillId);
            return;
        }
        BomberMan* made = CreateUnit<BomberMan>(BomberMan::TEMPLATE, room->bomberManHolder.Get());
        if (made == nullptr) return;
        made->Init(skillId);
        made->Activate(glm::vec3(0.0f));
        if (StageMan* stageMan = StageMan::In()) stageMan->GenerateUnit(made);
        bomberMan = made;
    }
    bomberMan->Set(GetStat(USStat::BomberDmg), GetStat(USStat::BomberRng));
}

// --- trap buffs ---

void BattleUserSkillMan::SetAtkUpAllTraps() {
    StageBase* stage = _stage.Get();
    // The power is tested before the list is copied, so a battle without this perk costs no walk.
    // BuffAtkUp tests it again because it can also be called for a single trap.
    if (stage == nullptr || GetStat(USStat::Atk) <= 0.0f) return;
    const std::vector<engine::Ref<Trap>> traps = stage->cUnit.traps;  // walked over a copy: cheap, and safe
    // A destroyed trap reads as null from its entry, and BuffAtkUp passes over it.
    for (const engine::Ref<Trap>& trap : traps)
        BuffAtkUp(trap.Get());
}

void BattleUserSkillMan::SetAtkSpdUpAllTraps() {
    StageBase* stage = _stage.Get();
    if (stage == nullptr || GetStat(USStat::AtkSpd) <= 0.0f) return;
    // Copied for the same reason as in SetAtkUpAllTraps: applying a buff cannot then disturb the
    // walk.
    const std::vector<engine::Ref<Trap>> traps = stage->cUnit.traps;
    for (const engine::Ref<Trap>& trap : traps)
        BuffAtkSpdUp(trap.Get());
}

void BattleUserSkillMan::BuffAtkUp(Trap* trap) {
    const float power = GetStat(USStat::Atk);
    if (trap == nullptr || power <= 0.0f) return;
    // The trap fills both unit arguments, so the buff depends on no other unit.
    Logic_Battle::In()->AffectBuff(Buff::Kind::AtkUp, power, trap, trap, Buff::BuffTag::Single);
}

void BattleUserSkillMan::BuffAtkSpdUp(Trap* trap) {
    const float power = GetStat(USStat::AtkSpd);
    if (trap == nullptr || power <= 0.0f) return;
    Logic_Battle::In()->AffectBuff(Buff::Kind::AtkSpdUp, power, trap, trap, Buff::BuffTag::Single);
}

// --- rules ---

int32_t BattleUserSkillMan::StatInt(USStat stat) const {
    // The fraction is dropped, not rounded: a count of 0.9 is 0 and leaves its perk idle, and a
    // chance of 12.9 rolls as 12 percent.
    return Trunc(GetStat(stat));
}

void BattleUserSkillMan::GetWaveStartMana() {
    if (!data.HasSkill(UserSkillKind::WaveStartMana)) return;
    // Both ends are truncated before the draw, so 10.8 and 20.9 are passed as 10 and 20.
    const int32_t val = Rands::Range(StatInt(USStat::WaveStartManaMin), StatInt(USStat::WaveStartManaMax));
    StageBase* stage = _stage.Get();
    UI::IUIHolder* panel = stage != nullptr ? stage->uiHolder() : nullptr;
    // The button only places the pop-up; without a panel or button the mana is still added below.
    if (const engine::Transform* button = panel != nullptr ? panel->GetStartBtnTrf() : nullptr)
        UI::UIPop::GenPop(UI::PopKind::UIPopMana, StringEx::ToPlus(val), engine::Color::Green(),
                          button->Position());
    AddMana(stage, val, "wave-start");
    PlayActionSfx(UserSkillKind::WaveStartMana);
}

// One roll per call and nothing remembered, so the caller should ask once for each merge and keep
// the answer.
bool BattleUserSkillMan::DoubleMergeCheck() {
    return Rands::Percent(StatInt(USStat::MergeDoubleRate));
}

bool BattleUserSkillMan::IsLv2Use() {
    return Rands::Percent(StatInt(USStat::InsLv2Ratio));
}

void BattleUserSkillMan::DoMergeManaBonus(Trap* trap) {
    if (trap == nullptr || !data.HasSkill(UserSkillKind::MergeManaBonus)) return;
    const int32_t val = Rands::Range(StatInt(USStat::MergeManaBonusMin), StatInt(USStat::MergeManaBonusMax));
    // The drop and the pool get the same drawn value, so what is shown matches what is credited.
    UI::UIDropMana::Gen(&trap->Tf(), val, true);
    AddMana(_stage.Get(), val, "merge-mana");
    PlayActionSfx(UserSkillKind::MergeManaBonus);
}

// Returns the trap the caller must go on with: the same one when nothing changes, the new one
// after a change, or null when Build fails, since the old trap is already recycled by then. A
// caller must not use its old pointer after this call.
Trap* BattleUserSkillMan::DoTransformRandMergeTrap(Trap* trap) {
    if (trap == nullptr || !Rands::Percent(StatInt(USStat::MergeRandTrapRatio))) return trap;
    InGame::Tile* tile = trap->data.tile.Get();
    const Tables::Trap::Data* trapRow = trap->data.tblTrap();
    if (tile == nullptr || trapRow == nullptr) return trap;

    const FigureKind figure = trapRow->figureKind;
    std::vector<std::string> candidates = UserDataMan::GetUnlockCards();
    // Only half-tile figures are narrowed down to what fits the tile; a trap of another figure
    // draws from the whole unlocked list.
    if (figure == FigureKind::top || figure == FigureKind::bottom) {
        // What the tile could take with this trap's own slots free, minus the other half's cards.
        candidates = tile->GetInstallableCards(candidates, figure);
        Tables::Card::GetCardsExceptFigure(candidates,
                                           figure == FigureKind::top ? FigureKind::bottom : FigureKind::top);
    }
    // No card to turn into: the merged trap simply stays (a pick from nothing would fail).
    if (candidates.empty()) return trap;
    const std::string picked = Rands::PickOne(candidates);
    // Drawing the card it already has leaves the trap untouched, with no rebuild and no perk
    // effect.
    if (picked == trap->data.cardId) return trap;

    // Both levels are copied out now because the trap is recycled before Build needs them.
    int32_t cardLv = trap->data.lv;
    const int32_t mgLv = trap->data.mgLv;
    const UserData::Cards* cards = UserDataMan::data().cards();
    // A card the player owns takes over the old trap's card level. One not owned gets the average
    // level of the current deck, or 1 when there is no deck data. The merge level carries over in
    // both cases.
    if (cards == nullptr || !cards->IsHave(picked)) {
        const UserData::Decks* decks = UserDataMan::data().decks();
        cardLv = decks != nullptr ? decks->GetCurDeckAverageLv() : 1;
    }
    // Recycling comes before Build because a half-tile card was chosen as if this trap's slots
    // were already free.
    trap->Recycle();
    Trap* made = Logic_Stage::In()->Build(tile, picked, cardLv, mgLv, Research());
    if (made != nullptr) ShowPerkOnTrap(UserSkillKind::MergeRandTrap, made);
    return made;
}

void BattleUserSkillMan::DoMergeShot(Trap* trap) {
    // The count alone switches the perk on: anything below 1 truncates to 0 and ends here,
    // whatever the damage stat says.
    const int32_t count = StatInt(USStat::MergeShotCount);
    if (trap == nullptr || count <= 0) return;
    MergeShotOrbitContainer* container = PoolFactory::GenerateOrbitContainer<MergeShotOrbitContainer>(
        MergeShotOrbitContainer::TEMPLATE, Holder(&StageHolder::bulletHolder));
    if (container == nullptr) {
        LogEx::W(Log::Stage, "UserSkillMan: no merge-shot orbit came from its pool: no shots for trap {0}",
                 trap->data.trapId);
        return;
    }
    // Taken once and used twice, so the container and its data start from the same point.
    const glm::vec3 pos = BodyPosition(trap);
    container->Activate(pos, MergeShotOrbitContainer::Data{pos, count, GetStat(USStat::MergeShotDamage)});
    container->ListenTrap(trap);  // taken off again when the container goes back to its pool
}

// An empty result tells the caller that no other card was chosen: the roll failed, there is no
// tile, or nothing fits it. The roll comes first, so a miss never scans the cards.
std::optional<std::string> BattleUserSkillMan::DoTransformCard(InGame::Tile* tile) {
    if (tile == nullptr || !Rands::Percent(StatInt(USStat::InsRandTrapRatio))) return std::nullopt;
    std::vector<std::string> candidates;
    // The draw runs over every card of the trap kind in the table, not just the unlocked ones or
    // the deck, and keeps those this tile accepts.
    for (const std::string& card : Tables::Card::GetCards(CardKind::Trap))
        if (tile->IsBuildPossible(card)) candidates.push_back(card);
    if (candidates.empty()) return std::nullopt;
    return Rands::PickOne(candidates);
}

// True means the perk is held and a room exists, even if no treasure was left to fetch; false
// means the perk did not act at all. Callers cannot read it as "something was sent".
bool BattleUserSkillMan::DoTreasureRetrieve() {
    const int32_t n = StatInt(USStat::TrRetrieveCount);
    if (n <= 0) return false;
    StageBase* stage = _stage.Get();
    TreasureRoom* room = stage != nullptr ? stage->treasureRoom.Get() : nullptr;
    if (room == nullptr) {
        LogEx::E(Log::Stage, "UserSkillMan: no treasure room to retrieve treasures to");
        return false;
    }
    // A treasure stays on the map while it flies back: one already on its way (sent now or by an
    // earlier clear) is left out, so that no piece is sent, and absorbed, twice.
    Finder::Units ignores;
    for (const engine::Ref<Treasure>& entry : stage->cUnit.treasures) {
        Treasure* treasure = entry.Get();
        if (treasure != nullptr && treasure->IsRetrieving()) ignores.push_back(treasure);
    }
    const glm::vec3 roomPos = room->position();
    // The arrival callback runs later and may outlive the room, so it captures a Ref and asks it
    // again instead of keeping the plain pointer.
    engine::Ref<TreasureRoom> roomRef(room);
    // Each round sends one treasure and adds it to the ignores, so the next round finds the next
    // nearest. With a count of 3 and two treasures available, rounds 0 and 1 send one each and
    // round 2 finds none and stops.
    for (int32_t i = 0; i < n; ++i) {
        auto* treasure = dynamic_cast<Treasure*>(
            stage->finder.GetNearestUnitByWayAtStartPoint(Unit::Kind::treasure, ignores));
        if (treasure == nullptr) {
            // Nothing at all was sent, so the sound is skipped; after at least one piece the loop
            // merely ends and the sound plays.
            if (i == 0) return true;
            break;
        }
        ignores.push_back(treasure);
        treasure->RetrieveToRoom(roomPos, [roomRef] {
            if (TreasureRoom* target = roomRef.Get()) target->AbsorbTr();
        });
    }
    // Once for the whole batch, however many pieces fly.
    PlayActionSfx(UserSkillKind::TreasureRetrieve);
    return true;
}

// Puts the treasure's damage buff on the monster, with the treasure as its user. Null means no
// buff was tried: the perk has no power, or the monster, its battle part or its buff container is
// missing.
Buff::BuffBase* BattleUserSkillMan::DoTrDamage(Monster* monster, Treasure* treasure) {
    const float power = GetStat(USStat::TrAtk);
    BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    BuffContainer* buffs = battle != nullptr ? battle->buffCon() : nullptr;
    if (power <= 0.0f || buffs == nullptr) return nullptr;
    Buff::Data buff;
    buff.kind = Buff::Kind::DmgTr;
    buff.bufTags = Buff::BuffTag::None;
    buff.user = treasure;
    buff.target = monster;
    buff.power = power;
    // The interval between hits comes from its own stat, apart from the power.
    buff.tick = GetStat(USStat::TrAtkTickTime);
    return buffs->TakeBuff(buff);
}

// Built like DoTrDamage and null in the same cases, but the tick keeps its default, as this perk
// supplies no interval.
Buff::BuffBase* BattleUserSkillMan::DoTrSlow(Monster* monster, Treasure* treasure) {
    const float power = GetStat(USStat::TrMovSpdDown);
    BattleEntity* battle = monster != nullptr ? monster->battle.Get() : nullptr;
    BuffContainer* buffs = battle != nullptr ? battle->buffCon() : nullptr;
    if (power <= 0.0f || buffs == nullptr) return nullptr;
    Buff::Data buff;
    buff.kind = Buff::Kind::SlowTr;
    buff.bufTags = Buff::BuffTag::None;
    buff.user = treasure;
    buff.target = monster;
    buff.power = power;
    return buffs->TakeBuff(buff);
}

// Without a spawner, because the perk was not taken or its template was missing, this does
// nothing.
void BattleUserSkillMan::DoReaper(Monster* monster) {
    if (ReaperSpawner* spawner = reapSpawner.Get()) spawner->Reap(monster);
}

// Turns saved-up kills into one free trap on a random tile. Every early return comes before the
// kills are spent, so they stay counted and a later kill tries again. The key names both the
// condition and its progress counter.
void BattleUserSkillMan::KillAutoInstall(const CondiKey& key) {
    const Tables::UserSkill::Data* row =
        Tables::UserSkill::GetIdFromStatAndCondition(USStat::KillCountForIns, ConditionKind::Kill);
    if (row == nullptr) {
        LogEx::E(Log::Stage, "잘못된 유저스킬 조건");
        return;
    }
    // A level of 0 means the perk has not been taken.
    if (data.GetLv(row->id) <= 0) return;
    const float needStat = GetStat(USStat::KillCountForIns);
    // Tested first because converting a negative float to an unsigned type is undefined. 25.7
    // becomes 25; zero or less becomes 0, which any progress meets.
    const uint64_t need = needStat > 0.0f ? static_cast<uint64_t>(needStat) : 0;
    if (data.progress.Get(key) < need) return;

    StageBase* stage = _stage.Get();
    WorldGenerator* world = stage != nullptr ? stage->world.Get() : nullptr;
    TileController* tiles = world != nullptr ? world->tileCon.Get() : nullptr;
    if (tiles == nullptr) return;
    const std::vector<InGame::Tile*> buildable = tiles->GetBuildableTiles();  // a copy: the list is shared
    // With the map full the kills keep adding up until a tile is free.
    if (buildable.empty()) return;

    const UserData::Decks* decks = UserDataMan::data().decks();
    const std::vector<std::string> deck =
        decks != nullptr ? decks->GetCurDeckCards() : std::vector<std::string>();
    _buildables.clear();
    for (InGame::Tile* tile : buildable) {
        // Stays null until a first card fits, so a tile that takes none gets no entry and every
        // stored card list has something to pick from. The pointer is good for this tile only,
        // since adding the next entry may move the earlier ones.
        std::vector<std::string>* list = nullptr;
        for (const std::string& card : deck) {
            if (!tile->IsBuildPossible(card)) continue;
            if (list == nullptr) {
                _buildables.emplace_back(tile, std::vector<std::string>());
                list = &_buildables.back().second;
                list->reserve(8);
            }
            list->push_back(card);
        }
    }
    if (_buildables.empty()) return;

    // The draw is by tile first, then by card: a tile with one fitting card is as likely as a tile
    // with five. The upper bound is the list's size, so it must stay outside the draw.
    const int32_t at = Rands::RangeEx(0, static_cast<int32_t>(_buildables.size()));
    InGame::Tile* tile = _buildables[static_cast<size_t>(at)].first;
    // Copied out, so the card no longer depends on the scratch list when Install runs.
    const std::string card = Rands::PickOne(_buildables[static_cast<size_t>(at)].second);
    const UserData::Cards* cards = UserDataMan::data().cards();
    // The player's own level of the card counts here; it is 1 only when there is no card data.
    const int32_t cardLv = cards != nullptr ? cards->GetLv(card) : 1;
    // What is left over beyond this trap counts towards the next one.
    data.progress.Sub(key, need);
    Trap* made = Logic_StageWorld::In()->Install(tile, card, cardLv);
    if (made != nullptr) ShowPerkOnTrap(UserSkillKind::AutoInsForKill, made);
}

// Effect and sound are independent: an empty effect id, or a pool that gives nothing, still leaves
// the sound to play.
void BattleUserSkillMan::ShowPerkOnTrap(UserSkillKind kind, Trap* trap) {
    const Tables::UserSkill::Data* row = Tables::UserSkill::Get(kind);  // logs a missing row
    if (row == nullptr || trap == nullptr) return;
    if (!row->hudFxId.empty()) {
        if (ParticleFx* fx = PoolFactory::GenerateFx(row->hudFxId, Holder(&StageHolder::etcHolder), true)) {
            const TrapHudEntity* hud = trap->hud.Get();
            const engine::Transform* at = hud != nullptr ? hud->Anchor(hud->userSkillFxPivot) : nullptr;
            // A trap without a HUD or without that anchor shows the effect at its own position.
            fx->Activate(at != nullptr ? at->Position() : trap->position(), 0.0f);
        }
    }
    PlaySfx(row, &Tables::UserSkillData::actionSfx);
}

// --- sounds ---

void BattleUserSkillMan::PlaySfx(const Tables::UserSkillData* row,
                                 const std::string Tables::UserSkillData::*column) {
    // The column pointer selects which of the row's sounds to play. A missing row or an empty
    // entry is simply silent, so the wrappers below can pass their lookup result unchecked.
    if (row == nullptr || (row->*column).empty()) return;
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(row->*column, 0, false);
}

// The overloads by id and by kind differ only in how the row is looked up.
void BattleUserSkillMan::PlayGetSfx(const std::string& skillId) {
    PlaySfx(Tables::UserSkill::Get(skillId), &Tables::UserSkillData::getSfx);
}

void BattleUserSkillMan::PlayGetSfx(UserSkillKind kind) {
    PlaySfx(Tables::UserSkill::Get(kind), &Tables::UserSkillData::getSfx);
}

void BattleUserSkillMan::PlayActionSfx(UserSkillKind kind) {
    PlaySfx(Tables::UserSkill::Get(kind), &Tables::UserSkillData::actionSfx);
}

void BattleUserSkillMan::PlayActionSfx(const std::string& skillId) {
    PlaySfx(Tables::UserSkill::Get(skillId), &Tables::UserSkillData::actionSfx);
}

void BattleUserSkillMan::PlayEtcSfx(const std::string& skillId) {
    PlaySfx(Tables::UserSkill::Get(skillId), &Tables::UserSkillData::etcSfx);
}

void BattleUserSkillMan::PlayEtcSfx(UserSkillKind kind) {
    PlaySfx(Tables::UserSkill::Get(kind), &Tables::UserSkillData::etcSfx);
}

// Returns nothing despite its name: it adds each skill in the table to the data once, by walking
// the table's keys.
void BattleUserSkillMan::GetAllSkill() {
    for (const std::string& id : Tables::UserSkill::Db().data.Keys())
        data.AddSkill(id);
}
