// SeqProc: a named sequence of weighted steps run one at a time from the per-frame update, with a
// progress between 0 and 1. A step moves on only by asking (GoNext, GoAgain, Go); the request is
// carried out at the next update, so every step takes at least one frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "foundation/SafeCoroutine.h"

class SeqProc : public engine::Component {
public:
    // A plain step, called once when it starts.
    using ProcCall = std::function<void(SeqProc&)>;
    // A routine step: returns the routine to run on the sequencer.
    using ProcCoroutine = std::function<engine::Routine(SeqProc&)>;

    struct ProcInfo {
        std::string procName;
        std::variant<std::monostate, ProcCall, ProcCoroutine> proc;
        float progressWeight = 0;

        // Calls a plain step, or starts a routine step's routine on the sequencer (stopping an
        // earlier step's routine still running); a step without an operation does nothing.
        void RunProc(SeqProc& seqProc) const;
        bool IsCoroutine() const { return std::holds_alternative<ProcCoroutine>(proc); }
    };

    SeqProc() = default;
    // A copy starts idle, with the steps but none of the running state.
    SeqProc(const SeqProc& other);

    // Names the sequence, removes every step, clears isDone and switches the update off.
    void Init(std::string sequenceName);
    void AddProc(std::string procName, ProcCall proc, float progressWeight);
    void AddCort(std::string procName, ProcCoroutine proc, float progressWeight);
    // Starts from the first step at the next update. onUpdate runs after every update while the
    // sequence runs and once more when it ends; onEnd once when it ends.
    void Play(std::function<void(SeqProc&)> onUpdate, std::function<void()> onEnd);

    // Requests, carried out at the next update; the last one before it wins.
    virtual void GoNext() { nextStep = curStep + 1; }
    virtual void GoAgain() { nextStep = curStep; }
    // The first step of that exact name; an unknown name requests nothing.
    virtual void Go(std::string_view procName);
    // Ends at once: the running routine step stops, the update goes off, onUpdate once, then onEnd.
    void Stop();

    // 0 before the first step, 1 once past the last; else the weighted share reached. 0 while the
    // total weight is 0.
    float progress() const;
    virtual float curProcProgress() const { return curProcProgress_; }
    // The current step's own progress, 0 to 1; reset to 0 whenever a step starts.
    virtual void SetCurProcProgress(float value) { curProcProgress_ = value; }
    // Real seconds since Play, and since the current step started.
    float elapsedSec() const;
    float elapsedSecProc() const;
    // Whether the per-frame update is switched on.
    bool isRunning() const { return Enabled(); }
    void SetIsRunning(bool running) { SetEnabled(running); }
    bool isDone() const { return isDone_; }
    void SetIsDone(bool done) { isDone_ = done; }
    const std::string& sequenceName() const { return sequenceName_; }
    void SetSequenceName(std::string name) { sequenceName_ = std::move(name); }
    // Index of the step being run: -1 after Play until the first starts, the step count or more once over.
    int32_t CurStep() const { return curStep; }
    const std::vector<ProcInfo>& Sequence() const { return sequence; }

    // A logging entry point that writes nothing.
    template <class... Args>
    void I(std::string_view /*str*/, const Args&... /*args*/) const {}

    void OnCreate() override;
    void OnUpdate() override;

private:
    static float RealNow();

    std::vector<ProcInfo> sequence;
    int32_t curStep = -1;
    int32_t nextStep = -1;
    std::function<void()> onEnd;
    float totalWeight = 0;
    float curStartWeight = 0;
    std::unique_ptr<SafeCoroutine> procCoroutine;
    std::string sequenceName_;
    std::function<void(SeqProc&)> onUpdate;
    bool isDone_ = false;
    float curProcProgress_ = 0;
    float timeStarted = 0;
    float timeStartedProc = 0;
};
