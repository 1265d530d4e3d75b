// The fixed-life pooled effect.
#include "app/timedpool/PoolobjectMeshEffect.h"

#include "foundation/YieldCache.h"

namespace DevelopeCommon {

// Returns the object LifeTime seconds after its latest activation; the earlier wait is stopped
// first, or it would return the object too soon.
void PoolobjectMeshEffect::Activate(float /*life_time*/) {
    StopRoutine(_pending);
    _pending = StartRoutine(ReturnAfter(LifeTime));
}

engine::Routine PoolobjectMeshEffect::ReturnAfter(float seconds) {
    co_await YieldCache::WaitForSeconds(seconds);
    Recycle();
}

}  // namespace DevelopeCommon
