// World renderer tweens.
#include "engine/tween/RendererTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/skeleton/SkeletonAnimation.h"
#include "engine/render/skeleton/SkeletonGraphic.h"
#include "engine/tween/AccessorTweens.h"

namespace engine {
namespace {

// The skeleton's colour, read and written through whatever pose the component has at each step
// (its data may be swapped while the tween runs).
template <class S>
Tween SkeletonColor(S& skeleton, Color endValue, float duration, bool alphaOnly) {
    // S only needs a GetSkeleton() that returns a pointer, null when there is no pose, so one body
    // serves SkeletonAnimation and SkeletonGraphic alike.
    S* s = &skeleton;
    // Without a pose the colour reads as white, so a tween started then counts from 1 in each
    // channel.
    auto get = [s] { return s->GetSkeleton() ? s->GetSkeleton()->color : Color::White(); };
    auto set = [s](Color c) {
        if (Skeleton* pose = s->GetSkeleton()) pose->color = c;
    };
    // With alphaOnly only endValue.a is used, and red, green and blue stay as other code sets them
    // while the tween runs.
    Tween tween = alphaOnly ? Tween::Alpha(get, set, endValue.a, duration)
                            : Tween::ColorTo(get, set, endValue, duration);
    return tween.SetTarget(s);
}

}  // namespace

Tween RendererTweens::ColorTo(SpriteRenderer& sprite, Color endValue, float duration) {
    return detail::ColorTween(sprite, endValue, duration);
}

Tween RendererTweens::Alpha(SpriteRenderer& sprite, float endValue, float duration) {
    return detail::AlphaTween(sprite, endValue, duration);
}

Tween RendererTweens::ColorTo(SkeletonAnimation& skeleton, Color endValue, float duration) {
    return SkeletonColor(skeleton, endValue, duration, false);
}

Tween RendererTweens::Alpha(SkeletonAnimation& skeleton, float endValue, float duration) {
    // The three ones are filler: alphaOnly is true, so the tint is not turned white.
    return SkeletonColor(skeleton, Color(1, 1, 1, endValue), duration, true);
}

Tween RendererTweens::ColorTo(SkeletonGraphic& skeleton, Color endValue, float duration) {
    return SkeletonColor(skeleton, endValue, duration, false);
}

Tween RendererTweens::Alpha(SkeletonGraphic& skeleton, float endValue, float duration) {
    // As for SkeletonAnimation, only the fourth channel counts here.
    return SkeletonColor(skeleton, Color(1, 1, 1, endValue), duration, true);
}

}  // namespace engine
