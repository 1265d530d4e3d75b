// StageHolder: building the unset holders from the battle layout.
#include "battle/world/StageHolder.h"

#include <string>

#include "battle/world/BattleLayout.h"
#include "engine/core/Transform.h"

// Pairs each position in the layout's list of holder names with the member that keeps that holder,
// and creates the members still unset as children of the owner.
engine::Ref<engine::Object>* StageHolder::Field(size_t index) {
    engine::Ref<engine::Object>* fields[] = {&tileHolder,     &monsterHolder, &monsterSpawnLand, &monsterSpawnSky,
                                             &trapHolder,     &bulletHolder,  &treasureHolder,   &fxHolder,
                                             &skillHoler,     &uxHolder,      &etcHolder};
    // Checks only the number of entries. The order must be kept equal to HOLDER_NAMES by hand, or
    // a holder gets another one's name and place.
    static_assert(std::size(fields) == BattleLayout::HOLDER_NAMES.size());
    return index < std::size(fields) ? fields[index] : nullptr;
}

void StageHolder::Build(const BattleLayout& layout) {
    for (size_t i = 0; i < BattleLayout::HOLDER_NAMES.size(); ++i) {
        engine::Ref<engine::Object>* field = Field(i);
        if (field == nullptr || field->Get() != nullptr) continue;
        engine::Object* holder = engine::Object::Create(std::string(BattleLayout::HOLDER_NAMES[i]), Owner());
        const glm::vec2 place = layout.holders[i];
        holder->Tf().SetPosition(glm::vec3(place.x, place.y, 0.0f));
        *field = holder;
    }
}
