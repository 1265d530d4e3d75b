// ImageScaler: the endless scale loop.
#include "ui/behaviour/ImageScaler.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Rands.h"

// Swings its transform's scale between the one it has on enabling and scaleEndValue. Disabling
// kills by transform, as no tween handle is kept.
void ImageScaler::OnEnable() {
    engine::TransformTweens::Scale(Tf(), scaleEndValue, duration)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(Rands::Range(0.0f, randomStartDelay));
}

void ImageScaler::OnDisable() {
    engine::Tweens::Kill(&Tf(), true);
}
