// FloorFinder: heights to floors and back.
#include "battle/world/Map/FloorFinder.h"

#include "battle/world/AIEntity.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "foundation/LogEx.h"

namespace {

float MarkerY(const engine::Ref<engine::Object>& marker) {
    const engine::Object* object = marker.Get();
    return object != nullptr ? object->Tf().Position().y : 0.0f;
}

}  // namespace

int32_t FloorFinder::GetFloor(float y) const {
    // A height at or above the top of the world is outside it, like one below B3: reading it as
    // a basement would hand the unit to that floor's traps and walks.
    if (!(y < MAX_HEIGHT)) return -1;
    if (y >= MarkerY(ground)) return 0;
    if (y >= MarkerY(b1)) return 1;
    if (y >= MarkerY(b2)) return 2;
    if (y >= MarkerY(b3)) return 3;
    return -1;
}

float FloorFinder::GetFloorY(int32_t floor) const {
    switch (floor) {
        case 0:
            return MarkerY(ground);
        case 1:
            return MarkerY(b1);
        case 2:
            return MarkerY(b2);
        case 3:
            return MarkerY(b3);
        default:
            break;
    }
    LogEx::W(Log::to, "GetFloorY 잘못된 floor 로 요청함 Req {0}", floor);
    return 0.0f;
}

float FloorFinder::GetFloorFlyHeight(const Monster* monster, int32_t floor) const {
    float flyHeight = 0.0f;
    if (monster != nullptr) {
        if (const AIEntity* ai = monster->ai.Get()) flyHeight = ai->flyHeight;
    }
    return GetFloorY(floor) + flyHeight;
}
