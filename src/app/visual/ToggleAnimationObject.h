// ToggleAnimationObject: shows or hides a holder object, playing an animator state each time it
// shows (the level-up arrow of a card slot).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

class ToggleAnimationObject : public engine::Component {
public:
    engine::Ref<engine::Object> holder;
    engine::Ref<engine::Animator> anim;
    std::string animName;

    // Only while this component is active and enabled (a pooled slot ignores it): the holder shows
    // or hides, and on showing the animator plays animName from its start.
    void Toggle(bool isOn);
};
