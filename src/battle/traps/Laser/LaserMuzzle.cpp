// LaserMuzzle: the glow's fade cycle and its turn along the beam.
#include "battle/traps/Laser/LaserMuzzle.h"

#include "battle/traps/Gun/GunFire.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/Tweens.h"

void LaserMuzzle::Activate() {
    for (size_t i = 0; i < kCount; ++i) {
        engine::SpriteRenderer* renderer = renders[i].Get();
        if (renderer == nullptr) continue;
        renderer->SetEnabled(true);
        // Only the first sprite shows at the start; the cycle's first step then raises the other
        // two to kDimAlpha.
        renderer->SetAlpha(i == 0 ? 1.0f : 0.0f);
        renderer->SetSprite(sprites[i]);
    }
    // Two cycles running at once would pull the same alphas towards different values.
    if (co) StopRoutine(co);
    co = StartRoutine(RenderFadeChangeCo());
}

void LaserMuzzle::DeActivate() {
    // The cycle stops before the tweens are killed, so no later step can start a new fade on a
    // renderer that is already off.
    if (co) StopRoutine(co);
    co = engine::Routine();
    for (const engine::Ref<engine::SpriteRenderer>& entry : renders) {
        engine::SpriteRenderer* renderer = entry.Get();
        if (renderer == nullptr) continue;
        renderer->SetEnabled(false);
        engine::Tweens::Kill(renderer);
    }
}

void LaserMuzzle::Process(glm::vec3 pos, glm::vec3 target) {
    // The position comes first, because LoodAtTarget measures the direction from where the glow
    // now stands.
    Owner()->Tf().SetPosition(pos);
    LoodAtTarget(target);
}

void LaserMuzzle::LoodAtTarget(glm::vec3 target) {
    engine::Transform& tf = Owner()->Tf();
    // For a target straight to the right the direction is 0 degrees, and the 90 added turns a
    // sprite that points down to point right.
    tf.SetRotation(GunFire::AboutDepth(GunFire::DirectionAngle(tf.Position(), target) + 90.0f));
}

// Endless until stopped. The targets go 1, 0.5, 0.5, then 0.5, 1, 0.5, then 0.5, 0.5, 1, and start
// over after 1.5 s. The wait equals the fade time, so each fade has its full length before the
// next begins.
engine::Routine LaserMuzzle::RenderFadeChangeCo() {
    size_t index = 0;
    while (true) {
        for (size_t i = 0; i < kCount; ++i) {
            if (engine::SpriteRenderer* renderer = renders[i].Get())
                engine::RendererTweens::Alpha(*renderer, i == index ? 1.0f : kDimAlpha, kFadeStep);
        }
        index = (index + 1) % kCount;
        co_await engine::wait::Seconds(kFadeStep);
    }
}
