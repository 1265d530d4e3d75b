// TestTriggerChecker: the list of monsters inside the probe's trigger.
#include "battle/devtest/TestTriggerChecker.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

// Keeps a list of the tagged objects in the trigger: an enter appends an entry and an exit erases
// one. OnStart separately launches a routine that calls PrintLists at a fixed interval.
void TestTriggerChecker::OnStart() {
    StartRoutine(PrintCo());
}

engine::Routine TestTriggerChecker::PrintCo() {
    while (true) {
        PrintLists();
        // The wait suspends the endless loop; without it the routine would never give control
        // back.
        co_await engine::wait::Seconds(kPrintInterval);
    }
}

void TestTriggerChecker::OnTriggerEnter(engine::Collider& other) {
    engine::Object* object = other.Owner();
    if (object == nullptr || object->Tag() != kMonsterTag) return;
    // The list changes before the event fires, so a handler that reads it sees the new entry.
    objects.emplace_back(object);
    onEnter.Invoke(object);
}

void TestTriggerChecker::OnTriggerExit(engine::Collider& other) {
    engine::Object* object = other.Owner();
    if (object == nullptr || object->Tag() != kMonsterTag) return;
    const auto found =
        std::find_if(objects.begin(), objects.end(),
                     [object](const engine::Ref<engine::Object>& kept) { return kept.Get() == object; });
    // An exit without a matching entry raises no event.
    if (found == objects.end()) return;
    objects.erase(found);
    onExit.Invoke(object);
}
