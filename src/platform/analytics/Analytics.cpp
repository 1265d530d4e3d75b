// The analytics stand-in: a worker-thread dependency check handed to the main thread, and the
// event sink.
#include "platform/analytics/Analytics.h"

#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "platform/Later.h"

namespace platform {

// Runs a dependency check on a worker thread and appends events to a trace. CheckDependencies
// queues the caller, numbers the check and starts the worker, which tests the folder and posts
// plain values to the runtime. Answer then runs on the main thread and calls the waiting callers,
// after a delay if the script asks for one. The anchor leads a posted answer back to this object,
// or to nothing once the object is gone.
Analytics::Analytics(AnalyticsSettings settings)
    : settings_(std::move(settings)),
      anchor_(std::make_shared<Anchor>(Anchor{this})),
      trace_("analytics", "analytics.jsonl") {}

Analytics::~Analytics() {
    // Cleared before the join, since an answer already posted can outlive this object. The join
    // itself is needed because destroying a joinable std::thread ends the program.
    anchor_->self = nullptr;
    WaitForWorker();
}

void Analytics::WaitForWorker() {
    if (worker_.joinable()) worker_.join();
}

void Analytics::CheckDependencies(CheckCallback done) {
    // Assigning to a std::thread that is still joinable also ends the program, so the former
    // worker is joined first.
    WaitForWorker();
    engine::Runtime* runtime = engine::Runtime::Instance();
    Outcome<> outcome = dependencyScript_.Next();
    engine::Json fields = OutcomeFields(outcome);
    trace_.Call("CheckDependencies", fields);
    if (!runtime) {
        engine::Log::Error("analytics: a dependency check needs a running runtime");
        return;
    }
    // Marks the newest check. If check 2 is asked for before check 1 is answered, the answer to 1
    // is ignored and both callers get the answer to 2.
    const uint64_t check = ++check_;
    pending_.push_back(std::move(done));
    std::weak_ptr<Anchor> anchor = anchor_;
    std::filesystem::path folder = trace_.Path().parent_path();
    // The worker touches nothing of this object: it reads its own copies and posts plain values,
    // which the main thread matches to the live object through the anchor.
    worker_ = std::thread([runtime, anchor, folder, outcome, check] {
        DependencyResult status = DependencyResult::Available;
        std::string reason;
        if (::access(folder.c_str(), W_OK) != 0) {
            status = DependencyResult::Unavailable;
            reason = "the data folder cannot be written";
        }
        // Comes after the folder test, so a scripted failure replaces the folder's reason.
        if (outcome.Fails()) {
            status = DependencyResult::Unavailable;
            reason = outcome.reason.empty() ? "unavailable" : outcome.reason;
        }
        // The callers stay in pending_ and are answered with a later check.
        if (!outcome.Answers()) return;
        std::thread::id worker = std::this_thread::get_id();
        double delay = outcome.delaySeconds;
        runtime->Post([anchor, check, status, reason, delay, worker] {
            std::shared_ptr<Anchor> live = anchor.lock();
            if (!live || !live->self) return;
            live->self->workerThread_ = worker;
            live->self->Answer(check, status, reason, delay);
        });
    });
}

void Analytics::Answer(uint64_t check, DependencyResult status, std::string reason, double delaySeconds) {
    auto deliver = [this, check, status, reason] {
        if (check != check_) return;
        // Taken out first, so a callback that asks for another check adds to an empty list and not
        // to the one being walked.
        std::vector<CheckCallback> callers = std::move(pending_);
        pending_.clear();
        engine::Json answer = engine::Json::object();
        answer["status"] = status == DependencyResult::Available ? "available" : "unavailable";
        if (!reason.empty()) answer["reason"] = reason;
        trace_.Answer("Dependencies", answer);
        if (status != DependencyResult::Available)
            engine::Log::Warning("analytics: dependencies unavailable: " + reason);
        for (CheckCallback& caller : callers)
            CallGuarded("analytics dependency check", [&] { caller(status, reason); });
    };
    // The hand-over already lands on a later frame; a scripted delay waits on from there.
    if (delaySeconds > 0) {
        // The check number is compared when the delay ends, so a check started meanwhile cancels
        // this answer.
        AnswerLater(*this, delaySeconds, deliver);
    } else {
        deliver();
    }
}

void Analytics::LogEvent(std::string_view name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(std::string_view name, const std::vector<EventParameter>& parameters) {
    if (name.empty()) {
        engine::Log::Warning("analytics: an event without a name is not logged");
        return;
    }
    engine::Json fields = engine::Json::object();
    fields["name"] = std::string(name);
    fields["params"] = ToJson(parameters);
    trace_.Call("LogEvent", fields);
}

}  // namespace platform
