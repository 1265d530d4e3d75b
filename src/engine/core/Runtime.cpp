// The frame loop and the application's life: start, frames, pause, quit and shutdown.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <csignal>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/routine/Scheduler.h"

namespace engine {
namespace {

// Written by the signal handler and read by the events step. It belongs to the process and not to
// one runtime, so a signal that arrives between frames waits here until the next events step.
volatile std::sig_atomic_t signalQuit = 0;

extern "C" void OnQuitSignal(int) { signalQuit = 1; }

// Rethrowing is the standard way to look inside an exception_ptr, so the error must not be null.
// Anything not derived from std::exception gets the fixed text.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

Runtime* Runtime::current_ = nullptr;

const char* ToString(FramePhase phase) {
    // The names are indexed by enum value, so their order must match FramePhase. If
    // kFramePhaseCount grows without a new name, the last slot is a null pointer, which RunPhase
    // would turn into a std::string.
    static const char* const names[kFramePhaseCount] = {"Clock",   "Events",    "SceneLoad",  "Pointer",
                                                        "Update",  "Routines",  "Physics",    "Animation",
                                                        "LateUpdate", "Draw", "EndOfFrame"};
    return names[static_cast<int>(phase)];
}

Runtime::Runtime(RuntimeOptions options) : headless_(options.headless), clock_(std::move(options.clock)) {
    if (current_) throw std::logic_error("only one engine runtime can exist at a time");
    // Set before the parts below are built, so code they call can already reach Current().
    current_ = this;
    if (!clock_) {
        if (headless_) {
            clock_ = std::make_unique<FixedFrameClock>(options.fixedStep);
        } else {
            clock_ = std::make_unique<SteadyFrameClock>(options.targetFps);
        }
    }
    time_.maxDelta = options.maxDelta;
    scheduler_ = std::make_unique<detail::Scheduler>(*this);
    world_ = std::make_unique<detail::World>(*this, *scheduler_);
    scenes_ = std::make_unique<SceneManager>(*world_);
    templates_ = std::make_unique<Templates>(*world_);
}

// The order matters: objects go first, while services, routines and the world still exist for
// their hooks. Templates and scenes hold a reference to the world, so they are released before it.
Runtime::~Runtime() {
    // Everything still alive is destroyed with its hooks, then routines and the rest go.
    scenes_->UnloadAll();
    templates_->Clear();
    DestroyServices();
    scheduler_->Clear();
    templates_.reset();
    scenes_.reset();
    world_.reset();
    scheduler_.reset();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    if (!current_) throw std::logic_error("no engine runtime exists");
    return *current_;
}

void Runtime::Start(int firstScene) {
    if (started_) return;
    started_ = true;
    // The flag is already set here, so a scene builder that calls Start again does not build a
    // second first scene.
    scenes_->StartFirst(firstScene);
}

void* Runtime::FindServiceValue(const std::type_info& type) const {
    for (const ServiceEntry& entry : services_) {
        // Compares the type_info objects and not their addresses, because one type may have
        // several of them across shared libraries.
        if (*entry.type == type) return entry.value;
    }
    return nullptr;
}

void Runtime::DestroyServices() {
    // Goes from the newest service to the oldest. Each entry leaves the list and the epoch changes
    // before the destructor runs, so lookups made from that destructor no longer find the dying
    // service. Testing for empty each time also catches a service created during the teardown.
    while (!services_.empty()) {
        std::unique_ptr<ServiceSlot> gone = std::move(services_.back().slot);
        services_.pop_back();
        serviceEpoch_ = NextServiceEpoch();
        gone.reset();
    }
}

uint64_t Runtime::NextServiceEpoch() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough because only uniqueness matters; no other data is published through
    // this counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Runtime::AddSystem(FramePhase phase, FrameSystem* system, int order) {
    auto& list = systems_[static_cast<int>(phase)];
    // upper_bound places a new system after those of equal order. With orders 0, 0, 5 present,
    // another 0 goes in at index 2, so ties run in the order they were added. The pointer is not
    // owned.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int value, const SystemEntry& entry) { return value < entry.order; });
    list.insert(at, SystemEntry{order, system});
}

void Runtime::RemoveSystem(FrameSystem* system) {
    for (auto& list : systems_) {
        std::erase_if(list, [&](const SystemEntry& entry) { return entry.system == system; });
    }
}

// Because of the copy, a system added during the phase first runs the next time the phase does,
// and one removed during it still gets this step, so it must stay alive until the phase ends. An
// exception ends only the step of the system that threw.
void Runtime::RunPhase(FramePhase phase) {
    // Copied: a system may add or remove systems while it runs.
    auto list = systems_[static_cast<int>(phase)];
    for (const SystemEntry& entry : list) {
        try {
            entry.system->Step(phase);
        } catch (...) {
            ReportException(std::string("system in ") + ToString(phase), std::current_exception());
        }
    }
}

void Runtime::Post(std::function<void()> function) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(function));
}

void Runtime::DrainQueue() {
    std::deque<std::function<void()>> pending;
    {
        std::lock_guard lock(queueMutex_);
        // Taking the whole queue and releasing the lock lets a posted function call Post without
        // deadlock. What it posts runs in the next frame, so a function that keeps reposting
        // itself cannot hold up this one.
        pending.swap(queue_);
    }
    for (auto& function : pending) {
        try {
            function();
        } catch (...) {
            ReportException("main-thread queue", std::current_exception());
        }
    }
}

void Runtime::Step() {
    if (!started_) Start();
    if (quitDone_) return;

    // 1. Clocks.
    const double raw = clock_->Advance();
    time_.unscaledDelta = raw;
    // The clamp comes before the scale. With a raw time of 0.25, maxDelta 0.1 and scale 0.5, delta
    // is 0.05 while unscaledDelta stays 0.25.
    time_.delta = std::min(raw, time_.maxDelta) * time_.scale;
    time_.elapsed += time_.delta;
    time_.unscaledElapsed += raw;
    time_.real = clock_->RealSinceStart();
    ++time_.frame;
    RunPhase(FramePhase::Clock);

    // 2. Platform and application events, then the main-thread queue.
    RunPhase(FramePhase::Events);
    if (signalQuit) {
        // Cleared so that one signal makes one request. The rest of the frame still runs, since
        // the request is acted on only at its end.
        signalQuit = 0;
        RequestQuit();
    }
    DrainQueue();

    // 3. Scene loads.
    scenes_->Step();
    RunPhase(FramePhase::SceneLoad);

    // 4. Pointer events.
    RunPhase(FramePhase::Pointer);

    // 5. Start and update.
    world_->StartPending();
    world_->UpdateAll();
    RunPhase(FramePhase::Update);

    // 6. Routines and timed calls.
    scheduler_->ResumeDue();
    RunPhase(FramePhase::Routines);

    // 7. Physics.
    RunPhase(FramePhase::Physics);
    scheduler_->ResumeFixedStep();

    // 8. Tweens and animation.
    RunPhase(FramePhase::Animation);

    // 9. Late update, then layout.
    world_->LateUpdateAll();
    RunPhase(FramePhase::LateUpdate);

    // 10. Drawing.
    RunPhase(FramePhase::Draw);

    // 11. End of frame.
    scheduler_->ResumeEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    world_->FreeDestroyed();
    if (quitRequested_) Quit();
    clock_->EndFrame();
}

int64_t Runtime::Run(std::optional<int64_t> maxFrames) {
    if (!started_) Start();
    int64_t frames = 0;
    // The frame in which quit is requested is counted too. With maxFrames 0 the first scene is
    // built, no frame runs, Quit is called and the result is 0.
    while (!quitDone_ && (!maxFrames || frames < *maxFrames)) {
        Step();
        ++frames;
    }
    if (!quitDone_) Quit();
    return frames;
}

// quitting_ is set before the quit hooks so they can see it, and quitDone_ after them. Objects
// destroyed by those hooks are freed here because Step does nothing once quitDone_ is set.
void Runtime::Quit() {
    if (quitDone_) return;
    quitting_ = true;
    world_->SendQuit();
    world_->FreeDestroyed();
    quitDone_ = true;
}

void Runtime::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Stored before the hooks run, so they read the new state, and setting the same state twice
    // sends nothing.
    paused_ = paused;
    world_->SendPause(paused);
}

void Runtime::InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void Runtime::ReportException(const std::string& where, std::exception_ptr error) {
    // Counted and logged even when no handler is set.
    ++exceptionCount_;
    std::string what = Describe(error);
    Log::Error("exception in " + where + ": " + what);
    if (exceptionHandler_) exceptionHandler_(where, what);
}

}  // namespace engine
