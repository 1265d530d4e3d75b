// DelayFunCallTimeChange: a pool of 100 delayed-call slots that the owner of each slot advances
// with its own time step. A slot stays taken after its call until it is released, so its owner
// can start it again.
#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/DevelopeCommon/DelayParam.h"

namespace DevelopeCommon {

struct DelayFunCallTimeChangeNode {
    bool is_lock = false;       // taken by an owner
    bool is_operation = false;  // pending
    float delay_time = 0;       // in the owner's own time unit
    float time_accum = 0;       // time advanced so far
    DelayFunCallback callback;
    DelayParam delay_param;

    // Advances a pending slot; once the delay is reached it stops being pending, then calls back.
    void Process(float delta_time_chageable);
    void Stop() { is_operation = false; }
    void ReleaseLock() { is_lock = false; }
    // Stores what CallBack stores, without touching the lock or the pending flag.
    void Set(float delay_time, const DelayParam& delay_param, DelayFunCallback callback);
};

class DelayFunCallTimeChange : public engine::Component {
public:
    static constexpr size_t capacity = 100;

    static DelayFunCallTimeChange* Inst() { return inst.Get(); }

    // Takes the first slot that is not taken, starts it and returns it; null (with the error line
    // "DelayFunCallScale is Full") when all are taken. A negative delay trips the developer
    // assertion and is still stored.
    DelayFunCallTimeChangeNode* CallBack(float delay_time, const DelayParam& param,
                                         DelayFunCallback callback);
    // Every slot becomes free.
    void ReleaseLockAll();

    size_t LockedCount() const;
    const std::deque<DelayFunCallTimeChangeNode>& DelayedDelegateList() const { return delayedDelegateList; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<DelayFunCallTimeChange> inst;
    // A deque keeps handed-out slots where they are when more are appended.
    std::deque<DelayFunCallTimeChangeNode> delayedDelegateList;
};

}  // namespace DevelopeCommon
