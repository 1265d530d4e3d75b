// SeqProc: steps started from the per-frame update, requests, progress and the stop.
#include "foundation/SeqProc.h"

#include "engine/core/Time.h"
#include "foundation/StringEx.h"

// Runs a list of steps, at most one start per update. Play adds up the weights and requests step
// 0; OnUpdate turns the pending nextStep into curStep, starts that step through RunProc and then
// reports through onUpdate, while the step itself decides when to ask for another. A request past
// the last index ends in Stop, which halts the routine and makes the closing callbacks. OnCreate
// has to run first, since routine steps start only once procCoroutine exists.
SeqProc::SeqProc(const SeqProc& other)
    : engine::Component(other), sequence(other.sequence), sequenceName_(other.sequenceName_) {}

float SeqProc::RealNow() {
    return static_cast<float>(engine::Time::RealSinceStartup());
}

void SeqProc::OnCreate() {
    procCoroutine = std::make_unique<SafeCoroutine>(this);
    SetEnabled(false);
}

void SeqProc::Init(std::string name) {
    sequenceName_ = std::move(name);
    sequence.clear();
    isDone_ = false;
    SetEnabled(false);
}

void SeqProc::AddProc(std::string procName, ProcCall proc, float progressWeight) {
    sequence.push_back({std::move(procName), std::move(proc), progressWeight});
}

void SeqProc::AddCort(std::string procName, ProcCoroutine proc, float progressWeight) {
    sequence.push_back({std::move(procName), std::move(proc), progressWeight});
}

void SeqProc::Play(std::function<void(SeqProc&)> update, std::function<void()> end) {
    onUpdate = std::move(update);
    onEnd = std::move(end);
    totalWeight = 0;
    for (const ProcInfo& info : sequence)
        totalWeight += info.progressWeight;
    curStep = -1;
    isDone_ = false;
    SetEnabled(true);
    timeStarted = RealNow();
    timeStartedProc = timeStarted;
    nextStep = curStep + 1;
}

void SeqProc::Go(std::string_view procName) {
    // Cleared before the search, so an unknown name also cancels a request made earlier in the
    // frame.
    nextStep = -1;
    for (size_t i = 0; i < sequence.size(); ++i) {
        if (StringEx::IsEqual(sequence[i].procName, procName)) {
            nextStep = static_cast<int32_t>(i);
            return;
        }
    }
}

void SeqProc::OnUpdate() {
    if (nextStep >= 0) {
        curStep = nextStep;
        // Cleared before the step runs, so a GoNext made inside the step survives until the next
        // update.
        nextStep = -1;
        SetCurProcProgress(0);
        if (curStep >= static_cast<int32_t>(sequence.size())) {
            Stop();
            return;
        }
        curStartWeight = 0;
        for (int32_t i = 0; i < curStep; ++i)
            curStartWeight += sequence[static_cast<size_t>(i)].progressWeight;
        timeStartedProc = RealNow();
        // A copy: the step may refill the sequence.
        const ProcInfo info = sequence[static_cast<size_t>(curStep)];
        info.RunProc(*this);
    }
    // If the step called Stop, onUpdate is already empty here and is not called twice.
    if (onUpdate) onUpdate(*this);
}

void SeqProc::Stop() {
    if (procCoroutine) procCoroutine->StopCoroutine();
    isDone_ = true;
    SetEnabled(false);
    if (onUpdate) {
        // Moved out before the call, so a callback that calls Stop again does not run itself a
        // second time.
        auto update = std::move(onUpdate);
        onUpdate = nullptr;
        update(*this);
    }
    if (onEnd) {
        auto end = std::move(onEnd);
        onEnd = nullptr;
        end();
    }
}

float SeqProc::progress() const {
    if (curStep < 0) return 0.0f;
    if (curStep >= static_cast<int32_t>(sequence.size())) return 1.0f;
    // A sequence of weightless steps has no share to report (rather than a division by zero).
    if (totalWeight == 0.0f) return 0.0f;
    // With weights 1 and 3, the second step at half progress gives (1 + 3 * 0.5) / 4 = 0.625.
    return (curStartWeight + sequence[static_cast<size_t>(curStep)].progressWeight * curProcProgress()) /
           totalWeight;
}

float SeqProc::elapsedSec() const {
    return RealNow() - timeStarted;
}

float SeqProc::elapsedSecProc() const {
    return RealNow() - timeStartedProc;
}

void SeqProc::ProcInfo::RunProc(SeqProc& seqProc) const {
    if (const ProcCall* call = std::get_if<ProcCall>(&proc)) {
        if (*call) (*call)(seqProc);
    } else if (const ProcCoroutine* routine = std::get_if<ProcCoroutine>(&proc)) {
        if (*routine && seqProc.procCoroutine)
            seqProc.procCoroutine->StartCoroutine((*routine)(seqProc), nullptr);
    }
}
