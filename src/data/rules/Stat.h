// Stat: the stat block of a battle unit: its current values per STAT and the buff values that
// timed effects raise and lower (in percent; Slow in percent of speed removed).
#pragma once

#include <vector>

#include "foundation/DicStat.h"
#include "foundation/STAT.h"

class Stat {
public:
    DicStat stats;  // current values
    // Buff sums as added and removed. The Slow sum is kept uncapped, so taking every slow off
    // returns it to 0; read it through GetBuffStat, which applies the cap.
    DicStat buffs;

    // Every stat of the set at 0.
    explicit Stat(const std::vector<STAT>& collection);
    explicit Stat(const DicStat& stats);
    virtual ~Stat() = default;
    Stat(const Stat&) = default;
    Stat& operator=(const Stat&) = default;

    // The current value; a stat not held is added with 0.
    float& operator[](STAT stat) { return stats[stat]; }

    void AddBuffStat(STAT stat, float val) { buffs.AddVal(stat, val); }
    void SubBuffStat(STAT stat, float val) { buffs.SubVal(stat, val); }
    void SetBuffStat(STAT stat, float val) { buffs.Set(stat, val); }
    // The buff as the formulas read it: Slow at most Rules.limitMaxMovSpdDebuff percent, the others
    // as they stand; 0 for a buff never set (nothing is added).
    float GetBuffStat(STAT stat) const;

    // The buffs every block starts with, each at 0, in this order.
    static std::vector<STAT> BuffStats();
};
