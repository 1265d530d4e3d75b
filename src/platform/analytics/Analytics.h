// Analytics: the local stand-in of the analytics SDK. Its dependency check runs on a worker thread
// (as the real one does) and its answer is handed to the main thread; events by name, with typed
// parameters, are appended to "analytics.jsonl" in the data folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/io/JsonFields.h"
#include "platform/EventParameter.h"
#include "platform/Outcome.h"
#include "platform/Trace.h"

namespace platform {

enum class DependencyResult { Available, Unavailable };

struct AnalyticsSettings {
    std::string projectId;  // accepted and never needed locally
    DEEPVAULT_JSON_FIELDS(projectId)
};

class Analytics : public engine::Lifetime {
public:
    using CheckCallback = engine::Delegate<void(DependencyResult, const std::string& reason)>;

    explicit Analytics(AnalyticsSettings settings = {});
    // Waits for a running check's worker; destroy this before the runtime.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Checks on a worker thread that the events can be kept (the data folder takes the file) and
    // answers `done` on the main thread on a later frame. A check asked for while one runs waits
    // for that worker and starts again; every caller not yet answered gets the newest answer. The
    // script can turn the answer into Unavailable (its reason) or no answer.
    void CheckDependencies(CheckCallback done);
    // Blocks until the worker of the last check has handed its answer to the main thread; for tests,
    // which then step a frame to see it.
    void WaitForWorker();
    // The thread the last check ran on (for tests: never the main thread).
    std::thread::id LastWorkerThread() const { return workerThread_; }

    // Appends an event; an event without a name is refused with a warning.
    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<EventParameter>& parameters);

    OutcomeScript<>& DependencyScript() { return dependencyScript_; }
    const Trace& GetTrace() const { return trace_; }

private:
    struct Anchor {
        Analytics* self;
    };
    void Answer(uint64_t check, DependencyResult status, std::string reason, double delaySeconds);

    AnalyticsSettings settings_;
    std::shared_ptr<Anchor> anchor_;
    std::thread worker_;
    std::thread::id workerThread_;
    uint64_t check_ = 0;
    std::vector<CheckCallback> pending_;
    OutcomeScript<> dependencyScript_;
    Trace trace_;
};

}  // namespace platform
