// UserData::Stage and UserData::Stages: the best star count of every stage that has ended at least
// once, by stage id (0 stars = played, never won).
#pragma once

#include <cstdint>

#include "data/save/DicTUD.h"
#include "engine/io/JsonFields.h"

namespace UserData {

class Stage {
public:
    int32_t star = 0;

    Stage() = default;
    explicit Stage(int32_t star) : star(star) {}

    DEEPVAULT_JSON_FIELDS(star)
};

class Stages : public DicTUD<Stage> {
public:
    using DicTUD<Stage>::DicTUD;
};

}  // namespace UserData
