// The per-frame driver of the delayed delegate lists.
#include "foundation/DelayedDelegateRun.h"

#include "foundation/DelayedDelegates.h"

void DelayedDelegateRun::OnUpdate() {
    DelayedDelegates::RunDelegates();
}
