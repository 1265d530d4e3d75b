// MonEntityBase's binding to its monster.
#include "battle/world/MonEntityBase.h"

#include "battle/world/Monster.h"

void MonEntityBase::Init(Monster* owner) { monster_ = owner; }

Monster* MonEntityBase::monster() const { return static_cast<Monster*>(monster_.Get()); }
