// StatsView: read-only access to a stat block a design table owns. Reading a DicStat adds a missing
// stat with 0, which would change the table under every later reader; reads through the view never add.
#pragma once

#include <cstddef>

#include "foundation/DicStat.h"
#include "foundation/STAT.h"

namespace Tables {

class StatsView {
public:
    explicit StatsView(const DicStat& stats) : stats_(&stats) {}

    // The stat's value; 0 for a stat the block does not hold.
    float Get(STAT kind) const {
        const float* value = stats_->Find(kind);
        return value ? *value : 0.0f;
    }
    bool Has(STAT kind) const { return stats_->Contains(kind); }
    size_t Count() const { return stats_->Count(); }
    bool Empty() const { return stats_->Empty(); }
    // The (stat, value) pairs in the table's order.
    auto begin() const { return stats_->begin(); }
    auto end() const { return stats_->end(); }
    // A copy of the caller's own, free to change.
    DicStat Copy() const { return *stats_; }
    const DicStat& Stats() const { return *stats_; }

private:
    const DicStat* stats_;
};

}  // namespace Tables
