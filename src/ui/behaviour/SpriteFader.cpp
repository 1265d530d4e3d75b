// SpriteFader: the endless alpha loop.
#include "ui/behaviour/SpriteFader.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/Tweens.h"

// Fades a sprite between the alpha it has on enabling and 0 while the component is enabled.
// Without a renderer, assigned or found on the object, enabling and disabling do nothing.
void SpriteFader::OnCreate() {
    if (!render) render = GetComponent<engine::SpriteRenderer>();
}

void SpriteFader::OnEnable() {
    if (!render) return;
    engine::RendererTweens::Alpha(*render, 0.0f, fadeTime)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(startDelay);
}

void SpriteFader::OnDisable() {
    if (render) engine::Tweens::Kill(render.Get(), true);
}
