// TestTriggerChecker: the developer trigger probe, used by nothing in the game: it keeps the
// objects tagged "Monster" that are inside the trigger on its own object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"
#include "engine/routine/Routine.h"

namespace engine {
class Object;
}

// An object is added when one of its colliders enters and removed (its first entry) when one
// leaves, so an object with two colliders in the zone is listed twice, as the engine reports it.
// onEnter and onExit tell each change as it happens; PrintLists runs every kPrintInterval from
// the start and prints nothing.
class TestTriggerChecker : public engine::Component, public engine::TriggerListener {
public:
    static constexpr const char* kMonsterTag = "Monster";
    static constexpr float kPrintInterval = 0.5f;  // seconds of game time

    std::vector<engine::Ref<engine::Object>> objects;
    engine::Event<engine::Object*> onEnter;
    engine::Event<engine::Object*> onExit;

    void PrintLists() {}
    engine::Routine PrintCo();

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
