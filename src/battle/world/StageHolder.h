// StageHolder: the parents of the battle's objects (tiles, monsters, traps, bullets, treasure,
// effects, skill units, UX objects, drops) and the land and sky spawn points of the monsters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class BattleLayout;

class StageHolder : public engine::Component {
public:
    engine::Ref<engine::Object> tileHolder;
    engine::Ref<engine::Object> monsterHolder;
    engine::Ref<engine::Object> monsterSpawnLand;
    engine::Ref<engine::Object> monsterSpawnSky;
    engine::Ref<engine::Object> trapHolder;
    engine::Ref<engine::Object> bulletHolder;
    engine::Ref<engine::Object> treasureHolder;
    engine::Ref<engine::Object> fxHolder;
    engine::Ref<engine::Object> skillHoler;
    engine::Ref<engine::Object> uxHolder;
    engine::Ref<engine::Object> etcHolder;

    // Every holder the scene left unset becomes a child of this object named after its field, at
    // the layout's place; holders already set stay where they are.
    void Build(const BattleLayout& layout);

    // The transform of a holder, or null while it is unset.
    static engine::Transform* Tf(const engine::Ref<engine::Object>& holder) {
        engine::Object* object = holder.Get();
        return object != nullptr ? &object->Tf() : nullptr;
    }

private:
    engine::Ref<engine::Object>* Field(size_t index);
};
