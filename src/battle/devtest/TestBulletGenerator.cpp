// TestBulletGenerator: the waiting routine.
#include "battle/devtest/TestBulletGenerator.h"

engine::Routine TestBulletGenerator::GenerateCo() {
    co_await engine::wait::Seconds(WAIT_SECONDS);
    waited = true;
}
