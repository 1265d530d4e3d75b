// SafeCoroutine: the guarded start, the completion wrapper and the stops.
#include "foundation/SafeCoroutine.h"

SafeCoroutine::SafeCoroutine(engine::Component* mono) : _mono(mono) {}

SafeCoroutine::SafeCoroutine(engine::Component* mono, engine::Routine cr, Action onEnd) : _mono(mono) {
    StartCoroutine(std::move(cr), std::move(onEnd));
}

SafeCoroutine::~SafeCoroutine() {
    // Running means the scheduler still lives (a stopped runtime marks everything stopped).
    if (wrapper_.IsRunning()) wrapper_.Stop();
    if (_cr.IsRunning()) _cr.Stop();
}

void SafeCoroutine::Forget() {
    ++generation_;
    _cr = engine::Routine();
    wrapper_ = engine::Routine();
    onEnd = nullptr;
}

void SafeCoroutine::StartCoroutine(engine::Routine cr, Action end) {
    StopCoroutine();
    onEnd = std::move(end);
    if (!cr) return;
    engine::Component* host = _mono.Get();
    if (host == nullptr) {
        onEnd = nullptr;
        return;
    }
    const uint64_t generation = generation_;
    engine::Routine started = host->StartRoutine(Wrapper(this, std::move(cr), generation));
    // The routine may have completed within the call, and its end action started the next one.
    if (generation_ != generation) return;
    if (started.IsRunning()) {
        wrapper_ = std::move(started);
    } else {
        // Completed at once (already cleared), or refused by an inactive host.
        _cr = engine::Routine();
        onEnd = nullptr;
    }
}

void SafeCoroutine::StopCoroutine() {
    if (engine::Component* host = _mono.Get()) {
        if (_cr) host->StopRoutine(_cr);
        if (wrapper_) host->StopRoutine(wrapper_);
    }
    Forget();
}

void SafeCoroutine::StartIfActive(engine::Routine cr) {
    engine::Component* host = _mono.Get();
    if (host != nullptr && host->IsActiveAndEnabled()) StartCoroutine(std::move(cr), nullptr);
}

void SafeCoroutine::OnStop() {
    ++generation_;
    _cr = engine::Routine();
    onEnd = nullptr;
}

engine::Routine SafeCoroutine::Wrapper(SafeCoroutine* self, engine::Routine cr, uint64_t generation) {
    self->_cr = cr;
    // Starts cr on the host (this wrapper's owner) and resumes when it completes or is stopped.
    co_await cr;
    // A stopped routine, or one this object has let go of meanwhile, ends quietly.
    if (!cr.IsCompleted() || self->generation_ != generation) co_return;
    Action end = self->onEnd;
    if (end) end();
    // The end action may have started the next routine: its state is left alone.
    if (self->generation_ != generation) co_return;
    self->_cr = engine::Routine();
    self->wrapper_ = engine::Routine();
    self->onEnd = nullptr;
}
