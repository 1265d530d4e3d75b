// ImageRotator: the endless incremental turn.
#include "ui/behaviour/ImageRotator.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Rands.h"

// Spins its own transform about z while enabled, waiting a random time first so that several
// images need not turn in step.
void ImageRotator::OnEnable() {
    // The turn is relative: from z = 30, a clockwise pass ends at -330.
    const float turn = clockWise ? -360.0f : 360.0f;
    engine::TransformTweens::LocalRotate(Tf(), glm::vec3(0, 0, turn), rotTime,
                                         engine::RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental)
        .SetDelay(Rands::Range(0.0f, randomDelay));
}

void ImageRotator::OnDisable() {
    engine::Tweens::Kill(&Tf(), true);
}
