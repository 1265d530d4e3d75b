// A small skeleton built in code for the animation-state tests: one bone keyed by "swing", and
// animations of known lengths with events at known times.
#pragma once

#include <string>

#include "engine/io/Json.h"
#include "engine/render/skeleton/SkeletonData.h"

namespace engine::testing {

inline SkeletonDataPtr TimingSkeleton() {
    const char* text = R"({
      "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 1}],
      "animations": {
        "loop1s": {"duration": 1.0, "events": [{"time": 0.0, "name": "begin"}, {"time": 0.5, "name": "half"},
                                               {"time": 1.0, "name": "end"}]},
        "attack": {"duration": 0.5,
                   "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}},
                   "events": [{"time": 0.3, "name": "attack_hit_01"}, {"time": 0.5, "name": "last"}]},
        "idle": {"duration": 2.0}
      }
    })";
    std::string error;
    return SkeletonData::FromJson(*ParseJson(text), "timing", &error);
}

}  // namespace engine::testing
