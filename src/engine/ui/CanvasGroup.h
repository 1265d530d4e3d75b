// CanvasGroup: alpha, interactability and hit blocking for everything below its object. Values
// multiply (alpha) or combine (the flags) with the groups above unless `ignoreParentGroups` is set.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Object;

class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    // Off: buttons, sliders and other selectables below do not react (raw pointer handlers still do).
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Off: nothing below takes pointer hits; taps go to what lies underneath.
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined values of the enabled groups on an object and above it.
    static float EffectiveAlpha(const Object& object);
    static bool EffectiveInteractable(const Object& object);
    static bool EffectiveBlocksRaycasts(const Object& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
