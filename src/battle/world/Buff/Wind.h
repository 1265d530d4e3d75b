// Buff::Wind: the power fan's push on a monster. Power is signed (positive blows to the right);
// a monster facing the way the wind blows is sped up (STAT Boost), one facing against it slowed
// (STAT Slow), by |power| percent. The choice is made once, at activation.
#pragma once

#include <memory>

#include "battle/world/Buff/StatBuff.h"
#include "battle/world/Monster.h"
#include "engine/core/Ref.h"

namespace Buff {

class Wind : public StatBuff {
public:
    Wind() = default;
    Wind(const Wind& other) : StatBuff(other) {}

    // The base Init, then the owner looked up on the target.
    void Init(const Data& newData, RemovedCallback removed) override;
    // Power 0 only sets isActivated; otherwise the stat is chosen by the monster's facing now and
    // |power| is added to it.
    void Activate() override;
    // The record replaced. The stat chosen at activation stays; it then holds |new power| in place
    // of what it held (a wind first renewed from power 0 makes its choice now).
    void UpdateData(const Data& newData) override;

    Monster* owner() const { return _owner.Get(); }
    float power() const { return _power; }
    STAT stat() const { return _stat; }

protected:
    std::shared_ptr<Stat> TargetStats() const override;
    void Recalc() const override;

private:
    void Choose();

    engine::Ref<Monster> _owner;
    float _power = 0.0f;  // the amount held, percent
    STAT _stat = STAT::None;
};

}  // namespace Buff
