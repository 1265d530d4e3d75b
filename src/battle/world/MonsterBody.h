// MonsterBody: a monster's scene object as its stat block sees it: the AIEntity weighs the carried
// treasure, the movement controller takes each new speed.
#pragma once

#include <cstdint>
#include <memory>

#include "data/rules/MonsterStat.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class MonsterBody : public MonsterStatBody {
public:
    explicit MonsterBody(engine::Object* monster) : _monster(monster) {}
    // The body of that object; null for none.
    static MonsterStatBodyPtr Of(engine::Object* monster);

    // The AIEntity's carried weight; a monster without one is logged and weighs nothing extra.
    // A monster object already gone weighs nothing, silently.
    int32_t TreasureWeight() const override;
    // Tells the movement controller; a monster without one is logged.
    void SpeedChanged() const override;

private:
    engine::Ref<engine::Object> _monster;
};
