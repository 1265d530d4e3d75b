// ReaperSpawner: the reaper perk's unit. It judges every damaged monster once its hit points have
// fallen low enough, and on a lucky roll sends a grim reaper (Reaper) to finish it. Made once per
// battle from the template "ReaperSpawner" by the perk manager.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/traps/TargetChecker.h"
#include "battle/world/Unit.h"
#include "data/rules/MonsterStat.h"
#include "engine/core/Ref.h"

class Monster;

class ReaperSpawner : public Unit {
public:
    static constexpr const char* TEMPLATE = "ReaperSpawner";
    // The reaper's template in the "Skill" pool, and the effect shown on the struck monster.
    static constexpr const char* kReaperTemplate = "Reaper";
    static constexpr const char* kHitFx = "fx_skill017_grimReaper_hit";

    // One judged monster. A pooled monster object comes back for new lives; its stat block is made
    // new at every spawn, so an entry counts only for the life it was judged in.
    struct Checked {
        engine::Ref<Monster> monster;
        std::weak_ptr<MonsterStat> life;
    };

    float _conHp = 0.0f;  // hit-point threshold, percent of MaxHp
    float _ratio = 0.0f;  // chance of a reaper, percent
    std::vector<Checked> _checkedMonsters;
    std::string _skillId;  // the perk's Tables::UserSkill row
    // The perk row's target filter is applied through it (set on the template).
    engine::Ref<TargetChecker> filter;

    ReaperSpawner() { kind = Kind::skillUnit; }
    // A copy (a template instantiated) keeps the filter and the numbers, not the judged monsters.
    ReaperSpawner(const ReaperSpawner& other)
        : Unit(other), _conHp(other._conHp), _ratio(other._ratio), _skillId(other._skillId), filter(other.filter) {}

    bool IsActivating() const override;
    bool IsFacingRight() const override { return true; }
    // Stores the perk's row id.
    void Init(const std::string& unitId) override;
    // Stops listening, then the unit's own.
    void Fin() override;

    // Starts listening for deaths with an empty list of judged monsters.
    virtual void Activate();
    virtual void DeActivate();
    // conHp: the hit-point threshold in percent of MaxHp; ratio: the chance in percent.
    virtual void Set(float conHp, float ratio);
    // The check of a monster that took a hit and lives on: a monster of the perk's targets at or
    // under the threshold gets its one roll of this life; on success a reaper strikes it.
    virtual void Reap(Monster* monster);
    // A dead monster is forgotten.
    void OnMonsterDie(Monster* monster);
    // Whether the monster was judged in its present life (entries of past lives are dropped).
    bool IsChecked(const Monster* monster);

    void OnDestroy() override { DeActivate(); }

private:
    bool _listening = false;
};
