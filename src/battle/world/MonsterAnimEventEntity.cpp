// MonsterAnimEventEntity's binding to its monster.
#include "battle/world/MonsterAnimEventEntity.h"

#include "battle/world/Monster.h"

void MonsterAnimEventEntity::Init(Monster* owner) {
    monster_ = owner;
}

Monster* MonsterAnimEventEntity::monster() const {
    return static_cast<Monster*>(monster_.Get());
}
