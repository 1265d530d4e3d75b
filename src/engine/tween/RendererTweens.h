// Tweens of world renderers: a sprite's colour and alpha, and a skeleton's tint and alpha (all four
// channels, or the alpha alone, of the skeleton's colour). Each has its renderer as its target and
// ends quietly when it is destroyed; a skeleton without data is left alone.
#pragma once

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class SkeletonAnimation;
class SkeletonGraphic;
class SpriteRenderer;

class RendererTweens {
public:
    static Tween ColorTo(SpriteRenderer& sprite, Color endValue, float duration);
    static Tween Alpha(SpriteRenderer& sprite, float endValue, float duration);
    static Tween ColorTo(SkeletonAnimation& skeleton, Color endValue, float duration);
    static Tween Alpha(SkeletonAnimation& skeleton, float endValue, float duration);
    static Tween ColorTo(SkeletonGraphic& skeleton, Color endValue, float duration);
    static Tween Alpha(SkeletonGraphic& skeleton, float endValue, float duration);
};

}  // namespace engine
