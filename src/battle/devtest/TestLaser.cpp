// TestLaser: the line's end follows the target.
#include "battle/devtest/TestLaser.h"

#include "engine/core/Object.h"
#include "engine/render/LineRenderer.h"

// Copies the target's position into the line's point 1 each frame, first growing a shorter line so
// that this index exists.
void TestLaser::OnUpdate() {
    engine::Object* aim = target.Get();
    engine::LineRenderer* renderer = line.Get();
    if (aim == nullptr || renderer == nullptr) return;
    if (renderer->PositionCount() < 2) renderer->SetPositionCount(2);
    renderer->SetPosition(1, aim->Tf().Position());
}
