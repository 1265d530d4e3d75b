// MonoCoroutine: the guarded start, the wrapper and the recovery on enable.
#include "foundation/MonoCoroutine.h"

#include "engine/core/Object.h"

MonoCoroutine* MonoCoroutine::Create(engine::Object* object, bool reuseExisted) {
    if (object == nullptr) return nullptr;
    if (reuseExisted) {
        if (MonoCoroutine* existing = object->GetComponent<MonoCoroutine>()) return existing;
    }
    return object->AddComponent<MonoCoroutine>();
}

void MonoCoroutine::DestroyAll(engine::Object* object) {
    if (object == nullptr) return;
    for (MonoCoroutine* each : object->GetComponents<MonoCoroutine>())
        each->Destroy();
}

void MonoCoroutine::Forget() {
    ++generation_;
    _coroutine = engine::Routine();
    wrapper_ = engine::Routine();
}

engine::Routine MonoCoroutine::StartMonoCoroutine(engine::Routine routine, bool recoverOnEnable) {
    StopMonoCoroutine();
    recoverOnEnable_ = recoverOnEnable;
    if (!routine) return engine::Routine();
    const uint64_t generation = generation_;
    engine::Routine started = StartRoutine(Wrapper(this, std::move(routine), generation));
    // Kept only while it waits: it may have completed within the call (and cleared the state).
    if (generation_ == generation && started.IsRunning()) wrapper_ = started;
    return started;
}

void MonoCoroutine::StopMonoCoroutine() {
    if (_coroutine) StopRoutine(_coroutine);
    if (wrapper_) StopRoutine(wrapper_);
    Forget();
}

void MonoCoroutine::Destroy() {
    StopMonoCoroutine();
    engine::Component::Destroy(this);
}

void MonoCoroutine::OnEnable() {
    if (!_coroutine || !recoverOnEnable_) return;
    engine::Routine remembered = _coroutine;
    StartMonoCoroutine(std::move(remembered), true);
}

engine::Routine MonoCoroutine::Wrapper(MonoCoroutine* self, engine::Routine routine, uint64_t generation) {
    self->_coroutine = routine;
    // Started here rather than by the wait: a routine cut off earlier must be started again to go on.
    engine::Routine started = self->StartRoutine(routine);
    co_await started;
    // Stopped from outside, or let go of meanwhile: the state is left as it is.
    if (!started.IsCompleted() || self->generation_ != generation) co_return;
    self->_coroutine = engine::Routine();
    self->wrapper_ = engine::Routine();
}
