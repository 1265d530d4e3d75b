// UI::SkillRandomizer: distinct weighted picks from the global generator.
#include "battle/hud/roulette/SkillRandomizer.h"

#include <algorithm>

#include "foundation/Rands.h"

namespace UI {

// Keeps ids and weights in two parallel vectors and draws without repeats. Add fills both
// together, so one index fits both, and PickDistinct works on a copy of the weights, leaving the
// set whole for another call.
bool SkillRandomizer::Add(const std::string& id, int32_t weight) {
    if (weight <= 0 || Contains(id)) return false;
    ids.push_back(id);
    weights.push_back(weight);
    return true;
}

bool SkillRandomizer::Contains(const std::string& id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<std::string> SkillRandomizer::PickDistinct(int32_t count) const {
    std::vector<std::string> picks;
    std::vector<int32_t> left = weights;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t index = Rands::WeightedRandomIdx(left);
        if (index < 0) break;  // every id taken
        picks.push_back(ids[static_cast<size_t>(index)]);
        // Weight 0 bars a repeat: after index 0, {5, 3} becomes {0, 3}.
        left[static_cast<size_t>(index)] = 0;
    }
    return picks;
}

}  // namespace UI
