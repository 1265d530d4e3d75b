// BattleUserSkillMan: the battle scene's user-skill manager: it binds the battle's skills to the
// stage, summons the perk units, buffs the traps and answers the battle rules at their moments
// (merge, install, wave start, kill, treasure taken or left on the map).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/traps/Actor/BomberMan.h"
#include "battle/traps/Actor/MeteorSpawner.h"
#include "battle/traps/Actor/ReaperSpawner.h"
#include "battle/traps/Actor/Sniper.h"
#include "battle/world/StageBase.h"
#include "battle/world/UserSkillMan.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}
namespace Tables {
struct UserSkillData;
}

class BattleUserSkillMan : public UserSkillMan {
public:
    engine::Ref<StageBase> _stage;
    // The four perk units, null until their perk is first taken.
    engine::Ref<MeteorSpawner> meteorSpawner;
    engine::Ref<ReaperSpawner> reapSpawner;
    engine::Ref<BomberMan> bomberMan;
    engine::Ref<Sniper> sniper;

    void Init(StageBase* stage) override;
    void Fin() override;
    void ClearAll() override;
    void OnConditionChanged(const CondiKey& key, uint64_t val) override;

    void AddSniper(const std::string& skillId) override;
    void AddReaper(const std::string& skillId) override;
    void AddMetheo(const std::string& skillId) override;
    void AddBomberMan(const std::string& skillId) override;

    void SetAtkUpAllTraps() override;
    void SetAtkSpdUpAllTraps() override;
    void BuffAtkUp(Trap* trap) override;
    void BuffAtkSpdUp(Trap* trap) override;

    void GetWaveStartMana() override;
    bool DoubleMergeCheck() override;
    bool IsLv2Use() override;
    void DoMergeManaBonus(Trap* trap) override;
    Trap* DoTransformRandMergeTrap(Trap* trap) override;
    void DoMergeShot(Trap* trap) override;
    std::optional<std::string> DoTransformCard(InGame::Tile* tile) override;
    bool DoTreasureRetrieve() override;
    Buff::BuffBase* DoTrDamage(Monster* monster, Treasure* treasure) override;
    Buff::BuffBase* DoTrSlow(Monster* monster, Treasure* treasure) override;
    void DoReaper(Monster* monster) override;
    void KillAutoInstall(const CondiKey& key) override;

    void PlayGetSfx(const std::string& skillId) override;
    void PlayGetSfx(UserSkillKind kind) override;
    void PlayActionSfx(UserSkillKind kind) override;
    void PlayActionSfx(const std::string& skillId) override;
    void PlayEtcSfx(const std::string& skillId) override;
    void PlayEtcSfx(UserSkillKind kind) override;

    void GetAllSkill() override;

private:
    // A perk's stat truncated to whole units (counts, mana, percents used as chances).
    int32_t StatInt(USStat stat) const;
    // A new unit of the template under holder with its T; null when the template or its T is
    // missing (logged: the perk then acts without its unit).
    template <class T>
    T* CreateUnit(const char* templateName, engine::Object* holder);
    // Forgets, finishes, unregisters and destroys one perk unit.
    template <class T>
    void RemoveUnit(engine::Ref<T>& unit);
    // The perk row's HUD effect at the trap's perk pivot and its action sound.
    void ShowPerkOnTrap(UserSkillKind kind, Trap* trap);
    static void PlaySfx(const Tables::UserSkillData* row, const std::string Tables::UserSkillData::*column);

    // Scratch of the auto-install: each buildable tile with the deck cards it can take, in tile order.
    std::vector<std::pair<InGame::Tile*, std::vector<std::string>>> _buildables;
};
