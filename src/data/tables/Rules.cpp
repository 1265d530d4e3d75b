// The derived values of the rules row.
#include "data/tables/Rules.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/ExtentionMethod.h"
#include "foundation/LogEx.h"

namespace Tables {

namespace {

// Element `index` of a rules array; a position the data does not hold is logged and thrown.
template <class V>
V ElementAt(const std::vector<V>& values, int64_t index, const char* column) {
    // The index is signed so that a position worked out from an empty list arrives as -1 and is
    // reported as such.
    if (index < 0 || static_cast<size_t>(index) >= values.size()) {
        std::string message = std::string("Rules.") + column + " has no element " + std::to_string(index) +
                              " (" + std::to_string(values.size()) + " elements)";
        LogEx::E(Log::Table, message);
        throw std::out_of_range(message);
    }
    return values[static_cast<size_t>(index)];
}

// Weights beyond the list share its last element. With {0, 20, 50}, weight 2 reads position 1 and
// gives 0.2, while weight 9 is held to position 2 and gives 0.5. An empty list yields position -1,
// which ElementAt throws on.
float WeightReduce(const std::vector<int32_t>& weights, int32_t weight, const char* column) {
    // Rejected here so that the error names the weight itself rather than the negative position it
    // would lead to.
    if (weight < 1) {
        std::string message =
            std::string("Rules.") + column + ": weight " + std::to_string(weight) + " is below 1";
        LogEx::E(Log::Table, message);
        throw std::out_of_range(message);
    }
    const int64_t position = std::min<int64_t>(static_cast<int64_t>(weights.size()), weight) - 1;
    return static_cast<float>(ElementAt(weights, position, column)) * 0.01f;
}

}  // namespace

float Rules::GetSpringJumpPowerReduceOffset(int32_t weight) {
    return WeightReduce(Db().data.springWeights, weight, "springWeights");
}

float Rules::GetPunchPowerReduceOffset(int32_t weight) {
    return WeightReduce(Db().data.punchWeights, weight, "punchWeights");
}

// With 600 seconds per unit at 5 diamonds, 1500 seconds is two whole units and a rest of 300, so
// 15 diamonds; exactly 1200 seconds costs 10, and 0 costs nothing.
int32_t Rules::GetBonusBoxTimeSkipDiamondCost(int32_t leftTime) {
    const std::vector<int32_t>& costs = Db().data.bonusBoxTimeSkipCosts;
    const int32_t unit = ElementAt(costs, 0, "bonusBoxTimeSkipCosts");
    const int32_t price = ElementAt(costs, 1, "bonusBoxTimeSkipCosts");
    // Must come before the division and remainder below, which are undefined for a unit of 0.
    if (unit <= 0) {
        std::string message = "Rules.bonusBoxTimeSkipCosts[0] must be a positive number of seconds, not " +
                              std::to_string(unit);
        LogEx::E(Log::Table, message);
        throw std::invalid_argument(message);
    }
    const int32_t whole = leftTime / unit;
    const int32_t rest = leftTime % unit;
    return static_cast<int32_t>(static_cast<int64_t>(whole) * price + (rest > 0 ? price : 0));
}

// The index is used as given, without the clamping that weights get, so one past the list throws.
float Rules::GetPvpRouletteCombinationBonus(int32_t combiIdx) {
    return ElementAt(Db().data.pvpRouletteCombiBonus, combiIdx, "pvpRouletteCombiBonus");
}

// With base 10, step 5 and cap 50, level 4 needs 30 points, while level 20 works out at 110 and is
// held to 50.
int32_t Rules::GetResearchRequirePoint(int32_t lv) {
    const std::vector<int32_t>& c = Db().data.researchCosts;
    const int32_t base = ElementAt(c, 0, "researchCosts");
    const int32_t step = ElementAt(c, 1, "researchCosts");
    const int32_t cap = ElementAt(c, 2, "researchCosts");
    // In 64 bits: a large level from a save must not overflow before the cap applies.
    return static_cast<int32_t>(std::min<int64_t>(base + static_cast<int64_t>(lv) * step, cap));
}

int32_t Rules::GetPvpWinStackBonus(int32_t winStack) {
    // Returns before the list is read, so a list that is too short throws only from a streak of 2
    // on.
    if (winStack <= 1) return 0;
    const std::vector<int32_t>& b = Db().data.pvpWinStackBonus;
    const int32_t base = ElementAt(b, 0, "pvpWinStackBonus");
    const int32_t step = ElementAt(b, 1, "pvpWinStackBonus");
    const int32_t cap = ElementAt(b, 2, "pvpWinStackBonus");
    // A streak of 2 earns exactly the base. With base 10, step 5 and cap 30, a streak of 4 gives
    // 20, and a streak of 10 works out at 50 and is held to 30.
    return static_cast<int32_t>(std::min<int64_t>(base + static_cast<int64_t>(winStack - 2) * step, cap));
}

std::string Rules::GetRandFromStarterDeck() {
    return ExtentionMethod::GetRandomValue(Db().data.initCards);
}

}  // namespace Tables
