// ParticleSystemStepper: advances the enabled particle systems of the current runtime in the
// frame's animation step, after tweens, skeletons and animators.
#pragma once

#include <cstddef>

#include "engine/core/Runtime.h"
#include "engine/tween/ActiveList.h"

namespace engine {

class ParticleSystem;

class ParticleSystemStepper final : public FrameSystem {
public:
    explicit ParticleSystemStepper(Runtime& runtime);
    void Detach(Runtime& runtime) { runtime.RemoveSystem(this); }

    static ParticleSystemStepper& Get();
    static ParticleSystemStepper* Find();

    void Add(ParticleSystem& system) { systems_.Add(&system); }
    void Remove(ParticleSystem& system) { systems_.Remove(&system); }
    size_t Count() const { return systems_.Count(); }

    void Step(FramePhase phase) override;

private:
    detail::ActiveList<ParticleSystem> systems_;
};

}  // namespace engine
