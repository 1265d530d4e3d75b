// DelayedCallKillTest: a developer test component: on start it books a delayed call of itself five
// real seconds ahead, which a button can kill, running the call first.
#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class DelayedCallKillTest : public engine::Component {
public:
    // The delayed call made on start (empty before).
    engine::Tween tween;

    // The target of the delayed call; it does nothing.
    void OnCallBack() {}
    // For a button: kills the delayed call with completion, so a call still pending runs first.
    void OnButtonKill();

    void OnStart() override;

    static constexpr float DelaySeconds = 5.0f;  // real seconds, unaffected by the time scale
};
