// UI::SkillRandomizer: a weighted draw over skill ids that takes each id once and never gives the
// same id twice in one set of picks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace UI {

class SkillRandomizer {
public:
    // Adds an id with its weight; an id already added, or a weight of 0 or less, is refused.
    bool Add(const std::string& id, int32_t weight);
    int32_t Count() const { return static_cast<int32_t>(ids.size()); }
    bool Contains(const std::string& id) const;

    // Up to `count` distinct ids drawn by weight, in the order drawn. Drawing an id already picked
    // draws again, which is the same as drawing among the ids not picked yet: that is how it is
    // done here, so the draw ends after `count` steps whatever the weights.
    std::vector<std::string> PickDistinct(int32_t count) const;

private:
    std::vector<std::string> ids;
    std::vector<int32_t> weights;
};

}  // namespace UI
