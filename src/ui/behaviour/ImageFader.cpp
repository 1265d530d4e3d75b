// ImageFader: the endless alpha loop.
#include "ui/behaviour/ImageFader.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/Image.h"

// Fades an image between two alphas without end while the component is enabled. The tween is keyed
// by the image, which is how disabling finds it again to kill it.
void ImageFader::OnCreate() {
    if (!render) render = GetComponent<engine::Image>();
}

void ImageFader::OnEnable() {
    if (!render) return;
    render->SetAlpha(startValue);
    engine::WidgetTweens::Alpha(*render, endValue, fadeTime)
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(startDelay);
}

void ImageFader::OnDisable() {
    if (!render) return;
    engine::Tweens::Kill(render.Get(), true);
    // Set after the kill, so the image rests at startValue wherever the fade had got to.
    render->SetAlpha(startValue);
}
