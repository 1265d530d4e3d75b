// CoTest: the endless wait and its keys.
#include "foundation/CoTest.h"

#include "engine/input/Input.h"
#include "foundation/YieldCache.h"

void CoTest::OnStart() {
    StartRoutine(Endless(this));
}

void CoTest::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::A)) term = 1.0f;
    if (engine::Input::GetKeyDown(engine::Key::S)) term = 5.0f;
}

engine::Routine CoTest::Endless(CoTest* self) {
    while (true) {
        // The term is read at each wait, so a change shows from the next one on.
        co_await YieldCache::WaitForSeconds(self->term);
    }
}
