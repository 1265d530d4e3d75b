// BattleEntity: a monster's combat component: its stat block, its status flags, its buffs, its
// hit-point bar and debug text, and the intake of every hit the monster takes.
#pragma once

#include <memory>

#include "battle/world/GD/DamagableData.h"
#include "battle/world/MonEntityBase.h"
#include "battle/world/Status.h"
#include "data/rules/MonsterStat.h"
#include "data/tables/CardEnums.h"
#include "engine/core/Ref.h"

class BuffContainer;
class MonsterHudHolder;
namespace UI {
class HPBarController;
class HUDLogController;
}  // namespace UI

class BattleEntity : public MonEntityBase {
public:
    // Made new and computed by the spawner after each activation. Hp is the current hit points
    // and survives a recomputation.
    std::shared_ptr<MonsterStat> stats;
    Status status;                             // made at Init, reset on each activation
    engine::Ref<UI::HPBarController> hpBar;    // set in the template; a monster without one shows no bar
    engine::Ref<UI::HUDLogController> log;     // the debug text, the same way
    engine::Ref<MonsterHudHolder> hudHolder;   // HUD anchors
    LocateType locate = LocateType::land;      // copied from the monster's row at each activation
    engine::Ref<BuffContainer> buffContainer;  // the monster's buff list, set in the template

    BattleEntity() = default;
    BattleEntity(const BattleEntity& other);

    // The monster's buff list; null while the template gave none.
    virtual BuffContainer* buffCon() const { return buffContainer.Get(); }

    // Stores the monster, starts a fresh status and makes the monster the buffs' owner.
    void Init(Monster* owner) override;
    // Empties the buffs, takes the HP bar and the log text, copies the locate, resets the status.
    void Activate() override;
    // Empties the buffs and returns the HP bar and the log text.
    void DeActivate() override;
    void Fin() override;
    // Ticks the buffs.
    void Process() override;

    // Hp / MaxHp; 0 while the monster has no stats or no maximum.
    float GetHpRatio() const;
    float GetCurHp() const;
    // Heals by fraction x MaxHp, never above MaxHp, recomputes the stats (Hp kept) and shows the bar.
    void RecoverHp(float fraction);
    // One hit: the boss bonus, the user-skill percentage, the flash and hit effect, the bar; then
    // either the reaper and low-HP checks or the death. True when the monster died of it or was
    // not activating (then nothing changes), false while it lives on.
    bool TakeDamage(GD::DamagableData data);
    // The monster's death effect.
    void ShowDieFx(Monster* monster);

private:
    void ShowBar() const;
};
