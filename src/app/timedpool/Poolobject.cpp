// The timed-pool object base.
#include "app/timedpool/Poolobject.h"

#include "app/timedpool/TimeoutPoolManager.h"
#include "engine/core/Object.h"

namespace DevelopeCommon {

// Moves the owner, and hands it back to the timed pool under poolKey; the pool ignores an empty
// key.
void Poolobject::SetPosition(glm::vec3 pos) {
    Owner()->Tf().SetPosition(pos);
}

void Poolobject::Recycle() {
    TimeoutPoolManager::In()->Recycle(poolKey, Owner());
}

}  // namespace DevelopeCommon
