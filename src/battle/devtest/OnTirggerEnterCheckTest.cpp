// OnTirggerEnterCheckTest: the layer read of a touch.
#include "battle/devtest/OnTirggerEnterCheckTest.h"

#include "engine/physics/Collider.h"

void OnTirggerEnterCheckTest::OnTriggerEnter(engine::Collider& other) {
    // The probe exists to stop at in a debugger: the answer is read and dropped.
    [[maybe_unused]] const bool inMask = onMask.Contains(other.Layer());
}
