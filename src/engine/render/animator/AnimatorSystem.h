// AnimatorSystem: advances the enabled animators of the current runtime in the frame's animation
// step, after the skeletons.
#pragma once

#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/tween/ActiveList.h"

namespace engine {

class Animator;

class AnimatorSystem final : public FrameSystem {
public:
    explicit AnimatorSystem(Runtime& runtime);
    void Detach(Runtime& runtime) { runtime.RemoveSystem(this); }

    static AnimatorSystem& Get();
    static AnimatorSystem* Find();

    void Add(Animator& animator) { animators_.Add(&animator); }
    void Remove(Animator& animator) { animators_.Remove(&animator); }
    size_t Count() const { return animators_.Count(); }

    void Step(FramePhase phase) override;

private:
    detail::ActiveList<Animator> animators_;
};

}  // namespace engine
