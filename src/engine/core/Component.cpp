// Component state changes and the routines a component owns.
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/routine/Scheduler.h"

namespace engine {

Component::~Component() {
    // Routines must never keep pointing at a freed owner.
    if (!routines_.empty()) {
        // With no runtime there is no scheduler to reach, so nothing is stopped.
        if (Runtime* runtime = Runtime::Instance()) runtime->Routines().StopOwned(*this, true);
    }
}

Transform& Component::Tf() const { return owner_->Tf(); }

void Component::SetEnabled(bool enabled) {
    // Without an owner only the flag is stored; otherwise the world makes the change.
    if (!owner_) {
        enabled_ = enabled;
        return;
    }
    detail::World::Get().SetEnabled(*this, enabled);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->ActiveInHierarchy();
}

const std::string& Component::TypeName() const {
    // Static, so the returned reference outlives the call.
    static const std::string unnamed = "Component";
    return typeName_ ? *typeName_ : unnamed;
}

void Component::Destroy(Component* component) {
    // Null, ownerless and already destroyed components are ignored, so a second call does nothing.
    if (!component || component->destroyed_ || !component->owner_) return;
    detail::World::Get().Destroy(*component);
}

Routine Component::StartRoutine(Routine routine) {
    if (!routine) return routine;
    // enabled_ is not tested: a disabled component on an active object can still start routines. A
    // refused routine goes back to the caller unstarted.
    if (destroyed_ || !owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on an inactive or destroyed object (" + TypeName() + ")", owner_);
        return routine;
    }
    return detail::Scheduler::Get().Start(std::move(routine), this);
}

void Component::StopRoutine(const Routine& routine) {
    // An empty routine, or one owned by another component, is left alone.
    if (routine.state_ && routine.state_->owner == this) routine.Stop();
}

void Component::StopAllRoutines() {
    if (Runtime* runtime = Runtime::Instance()) runtime->Routines().StopOwned(*this, false);
}

}  // namespace engine
