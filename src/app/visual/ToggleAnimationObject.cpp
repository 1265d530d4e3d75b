// The shown-or-hidden animated holder.
#include "app/visual/ToggleAnimationObject.h"

#include "engine/core/Object.h"
#include "engine/render/animator/Animator.h"

void ToggleAnimationObject::Toggle(bool isOn) {
    if (!IsActiveAndEnabled()) return;
    if (engine::Object* shown = holder.Get()) shown->SetActive(isOn);
    if (!isOn) return;
    // After the activation: an animator enabled by it starts in its default state, which this
    // play then replaces.
    if (engine::Animator* animator = anim.Get()) animator->Play(animName);
}
