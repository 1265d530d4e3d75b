// DelayFunCallScaleSlots: the pool of 100 slots shared by the delayed calls that count scaled game
// time; the slot record, registration into the first free slot and the per-frame countdown.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/DevelopeCommon/DelayParam.h"

namespace DevelopeCommon {

struct DelayedDelegateScaleNode {
    DelayFunCallback callbackfun;
    float delayTime = 0;       // seconds of scaled game time still to wait
    bool isOperation = false;  // pending
};

class DelayFunCallScaleSlots : public engine::Component {
public:
    static constexpr size_t capacity = 100;

    size_t PendingCount() const;
    const std::vector<DelayedDelegateScaleNode>& DelayedDelegateList() const { return delayedDelegateList; }

    void OnCreate() override;
    // Counts every pending slot down by the frame's scaled step, from the last slot to the first,
    // and runs those at 0 or below.
    void OnUpdate() override;

protected:
    // The first pending slot with an equal callback stops being pending.
    void CancelFirst(const DelayFunCallback& callbackfun);
    // Takes the first free slot; false when every slot is pending.
    bool Store(DelayFunCallback callbackfun, float delay, const DelayParam& param);
    void FreeAll();

    std::vector<DelayedDelegateScaleNode> delayedDelegateList;
    std::vector<DelayParam> paramList;  // parallel to the slots
};

}  // namespace DevelopeCommon
