// MonoCoroutine: a component that runs one routine at a time on its object and, when asked, lets
// a routine cut off by a deactivation carry on from where it stopped once the object is enabled.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Object;
}

class MonoCoroutine : public engine::Component {
public:
    // The object's MonoCoroutine when reuseExisted and it has one, else a new one added to it.
    static MonoCoroutine* Create(engine::Object* object, bool reuseExisted);
    // Destroy() on every MonoCoroutine of the object.
    static void DestroyAll(engine::Object* object);

    // Stops and forgets the routine before, then runs `routine` on this component. Returns the
    // handle of the wrapper that waits for it. The object must be active.
    engine::Routine StartMonoCoroutine(engine::Routine routine, bool recoverOnEnable);
    // Stops and forgets the running routine.
    void StopMonoCoroutine();
    // A routine is remembered: started and not yet completed or stopped through this component. One
    // cut off by a deactivation stays remembered.
    bool isRunning() const { return static_cast<bool>(_coroutine); }
    bool recoverOnEnable() const { return recoverOnEnable_; }
    void setRecoverOnEnable(bool value) { recoverOnEnable_ = value; }

    // Stops and forgets the running routine, then destroys this component (not its object).
    void Destroy();

    // With a remembered routine and recoverOnEnable set, starts that same routine again: it goes on
    // after the wait it was cut off in.
    void OnEnable() override;

private:
    static engine::Routine Wrapper(MonoCoroutine* self, engine::Routine routine, uint64_t generation);
    void Forget();

    engine::Routine _coroutine;
    engine::Routine wrapper_;
    bool recoverOnEnable_ = false;
    // Counts starts and stops, so a wrapper left from an earlier start never touches a later one.
    uint64_t generation_ = 0;
};
