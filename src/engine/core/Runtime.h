// Runtime: the frame loop. One runtime exists at a time; engine statics (Time, SceneManager::Get,
// Object::Create, ...) act on it.
//
// One frame, in this order:
//   1 Clock       clocks advance (fixed step headless, real time in a window; the raw frame time
//                 is clamped to TimeState::maxDelta before scaling); Time is updated.
//   2 Events      platform events become input and application events; a pending SIGINT or SIGTERM
//                 requests quit; the main-thread queue is drained in arrival order.
//   3 SceneLoad   a scene load whose activation is allowed completes (see Scene.h).
//   4 Pointer     pointer events are dispatched.
//   5 Update      OnStart for components enabled since the previous update step (one enabled later
//                 in a frame starts in the next), then OnUpdate for all, in creation order.
//   6 Routines    routines resume and timed calls that are due run, in the order they were started.
//   7 Physics     physics on the scaled delta; then routines waiting for the physics step resume.
//   8 Animation   tweens, skeletons, animators and particles advance.
//   9 LateUpdate  OnLateUpdate, then layout systems.
//  10 Draw        drawing (window or screenshot only).
//  11 EndOfFrame  end-of-frame waits resume, then destroyed objects run OnDisable and OnDestroy and
//                 are freed; a quit requested in this frame sends OnQuit to every live component.
// Systems (physics, drawing, input, ...) register for a phase and run after the phase's own work.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Time.h"

namespace engine {

class SceneManager;
class Templates;
class Object;

namespace detail {
class World;
class Scheduler;
}  // namespace detail

enum class FramePhase { Clock, Events, SceneLoad, Pointer, Update, Routines, Physics, Animation, LateUpdate, Draw, EndOfFrame };
inline constexpr int kFramePhaseCount = 11;
const char* ToString(FramePhase phase);

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Step(FramePhase phase) = 0;
};

struct RuntimeOptions {
    bool headless = true;
    double fixedStep = 1.0 / 60.0;  // frame length of a headless run, seconds
    int targetFps = 60;             // frame pacing of a windowed run
    double maxDelta = 0.1;          // seconds
    std::unique_ptr<FrameClock> clock;  // null: fixed step when headless, steady clock otherwise
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* Instance() { return current_; }

    bool Headless() const { return headless_; }
    FrameClock& Clock() { return *clock_; }
    TimeState& TimeData() { return time_; }
    SceneManager& Scenes() { return *scenes_; }
    Templates& TemplateStore() { return *templates_; }
    detail::World& World() { return *world_; }
    detail::Scheduler& Routines() { return *scheduler_; }

    // Builds the first scene (the empty "Boot" scene when no builder is registered for the index).
    void Start(int firstScene = 0);
    // Runs one frame.
    void Step();
    // Runs frames until quit, or until maxFrames have run (then quits). Returns the frames run.
    int64_t Run(std::optional<int64_t> maxFrames = std::nullopt);

    void AddSystem(FramePhase phase, FrameSystem* system, int order = 0);
    void RemoveSystem(FrameSystem* system);

    // Engine services that live as long as this runtime: made on first use from the runtime
    // (T(Runtime&)), destroyed in reverse order when the runtime ends, after every scene object and
    // before the routines.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;
    // Destroys a service while the runtime lives on.
    template <class T>
    void RemoveService();
    // A number unique in the process that changes whenever a service of this runtime goes (and
    // differs between runtimes), so a caller may keep a found service while the number holds.
    uint64_t ServiceEpoch() const { return serviceEpoch_; }

    // Runs a function on the main thread in the next events step. Safe from any thread.
    void Post(std::function<void()> function);

    // Application life: quit takes effect at the end of the current frame.
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    bool HasQuit() const { return quitDone_; }
    bool IsQuitting() const { return quitting_; }
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    // SIGINT and SIGTERM only set a flag that the events step reads.
    static void InstallSignalHandlers();

    // Exceptions thrown by hooks, routines and callbacks are caught, logged and passed here.
    using ExceptionHandler = std::function<void(const std::string& where, const std::string& what)>;
    void SetExceptionHandler(ExceptionHandler handler) { exceptionHandler_ = std::move(handler); }
    void ReportException(const std::string& where, std::exception_ptr error);
    int64_t ExceptionCount() const { return exceptionCount_; }

private:
    struct ServiceSlot {
        virtual ~ServiceSlot() = default;
    };
    template <class T>
    struct ServiceOf : ServiceSlot {
        explicit ServiceOf(Runtime& runtime) : value(runtime) {}
        T value;
    };
    struct ServiceEntry {
        const std::type_info* type;
        std::unique_ptr<ServiceSlot> slot;
        void* value;
    };
    void* FindServiceValue(const std::type_info& type) const;
    void DestroyServices();
    static uint64_t NextServiceEpoch();

    void RunPhase(FramePhase phase);
    void DrainQueue();
    void Quit();

    static Runtime* current_;
    bool headless_;
    std::unique_ptr<FrameClock> clock_;
    TimeState time_;
    std::unique_ptr<detail::Scheduler> scheduler_;
    std::unique_ptr<detail::World> world_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Templates> templates_;
    struct SystemEntry {
        int order;
        FrameSystem* system;
    };
    std::vector<SystemEntry> systems_[kFramePhaseCount];
    std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
    bool started_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool quitDone_ = false;
    bool paused_ = false;
    ExceptionHandler exceptionHandler_;
    int64_t exceptionCount_ = 0;
    std::vector<ServiceEntry> services_;
    uint64_t serviceEpoch_ = NextServiceEpoch();
};

template <class T>
T& Runtime::Service() {
    if (void* found = FindServiceValue(typeid(T))) return *static_cast<T*>(found);
    auto slot = std::make_unique<ServiceOf<T>>(*this);
    T* value = &slot->value;
    services_.push_back({&typeid(T), std::move(slot), value});
    return *value;
}

template <class T>
T* Runtime::FindService() const {
    return static_cast<T*>(FindServiceValue(typeid(T)));
}

template <class T>
void Runtime::RemoveService() {
    for (size_t i = 0; i < services_.size(); ++i) {
        if (*services_[i].type == typeid(T)) {
            // Moved out first: the destructor may look services up again.
            std::unique_ptr<ServiceSlot> gone = std::move(services_[i].slot);
            services_.erase(services_.begin() + static_cast<std::ptrdiff_t>(i));
            serviceEpoch_ = NextServiceEpoch();
            return;
        }
    }
}

}  // namespace engine
