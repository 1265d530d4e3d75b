// SafeCoroutine: runs at most one routine at a time on a host component and calls an end action
// when that routine completes. Starting another first stops the running one and drops its end
// action without calling it.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class SafeCoroutine {
public:
    using Action = std::function<void()>;

    explicit SafeCoroutine(engine::Component* mono);
    // Stores the host, then StartCoroutine(cr, onEnd).
    SafeCoroutine(engine::Component* mono, engine::Routine cr, Action onEnd);
    // Stops its routine: nothing of it runs once the object is gone.
    ~SafeCoroutine();
    SafeCoroutine(const SafeCoroutine&) = delete;
    SafeCoroutine& operator=(const SafeCoroutine&) = delete;

    // A routine is held: started and neither completed nor stopped through this object. A routine
    // cut off by the host's deactivation stays held and its end action never runs.
    bool isRunning() const { return static_cast<bool>(_cr); }

    // Stops the running routine (its end action dropped), then starts cr on the host when given;
    // onEnd runs once when cr completes. The host must be active.
    void StartCoroutine(engine::Routine cr, Action onEnd = nullptr);
    // Stops the running routine; its end action is not called.
    void StopCoroutine();
    // StartCoroutine(cr) when the host is active and enabled; otherwise nothing.
    void StartIfActive(engine::Routine cr);
    // Forgets the routine and the end action without stopping anything.
    void OnStop();

    engine::Component* Host() const { return _mono.Get(); }

private:
    static engine::Routine Wrapper(SafeCoroutine* self, engine::Routine cr, uint64_t generation);
    void Forget();

    engine::Ref<engine::Component> _mono;
    engine::Routine _cr;
    engine::Routine wrapper_;
    Action onEnd;
    // Counts starts and stops, so a wrapper left from an earlier start never touches a later one.
    uint64_t generation_ = 0;
};
