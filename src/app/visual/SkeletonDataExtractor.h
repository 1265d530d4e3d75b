// SkeletonDataExtractor: the names a skeleton offers to the animation viewer: its animations, and
// the events they fire.
#pragma once

#include <string>
#include <vector>

#include "engine/render/skeleton/SkeletonData.h"

class SkeletonDataExtractor {
public:
    std::vector<std::string> aniNames;
    // Every animation's events in key order, animation after animation; a name fired by two
    // animations (or twice by one) is listed each time.
    std::vector<std::string> eventNames;

    // Both lists empty, then filled from the data in its animation order. Without data they stay
    // empty (logged).
    void ExtractAniNamesAndEvents(const engine::SkeletonDataPtr& data);
};
