// The drifting cloud's sweep.
#include "app/visual/Cloud.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Rands.h"

void Cloud::OnEnable() {
    engine::Transform& transform = Tf();
    engine::Tweens::Kill(&transform, true);
    // The end is measured from the world x but set on the local x; the two agree for a cloud
    // whose parent sits at the origin.
    engine::TransformTweens::LocalMoveX(transform, transform.Position().x + moveX, duration)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(Rands::Range(0.0f, randomDelay));
}

void Cloud::OnDisable() {
    engine::Tweens::Kill(&Tf(), true);
}
