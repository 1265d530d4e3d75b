// Colour and alpha tweens over a target's own accessors (GetColor/SetColor, Alpha/SetAlpha), with
// the target as the tween's target: what sprites, UI graphics and canvas groups share.
#pragma once

#include "engine/render/Color.h"
#include "engine/tween/Tween.h"

namespace engine::detail {

template <class T>
Tween ColorTween(T& target, Color endValue, float duration) {
    T* t = &target;
    return Tween::ColorTo([t] { return t->GetColor(); }, [t](Color c) { t->SetColor(c); }, endValue, duration)
        .SetTarget(t);
}

// Only the alpha moves; red, green and blue are left as they are at each step.
template <class T>
Tween AlphaTween(T& target, float endValue, float duration) {
    T* t = &target;
    return Tween::Float([t] { return t->Alpha(); }, [t](float a) { t->SetAlpha(a); }, endValue, duration)
        .SetTarget(t);
}

}  // namespace engine::detail
