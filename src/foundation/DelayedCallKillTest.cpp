// The delayed call of the developer test component and its kill.
#include "foundation/DelayedCallKillTest.h"

void DelayedCallKillTest::OnStart() {
    // The component as target: destroying it ends the call quietly.
    tween = engine::Tween::DelayedCall(
                DelaySeconds, [this] { OnCallBack(); }, true)
                .SetTarget(this);
}

void DelayedCallKillTest::OnButtonKill() {
    tween.Kill(true);
}
