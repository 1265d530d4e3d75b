// InputMan: from a pointer press to the stage's input rules.
#include "battle/world/InputMan.h"

#include "battle/hud/Card.h"
#include "battle/world/Hover.h"
#include "battle/world/InGame/Tile.h"
#include "battle/world/Logic_Stage.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PointerEventSystem.h"

// Takes only the first sample, so further fingers are ignored. On false, screen and pressed keep
// the values the caller gave them.
bool InputMan::PrimaryPointer(glm::vec2& screen, bool& pressed) {
    const std::vector<engine::PointerSample> pointers = engine::Input::State().Pointers();
    if (pointers.empty()) return false;
    screen = pointers.front().position;
    pressed = pointers.front().pressed;
    return true;
}

bool InputMan::IsPointerOverUIObject(glm::vec2 touchPos) {
    const engine::PointerEventSystem* events = engine::PointerEventSystem::Current();
    // Without an event system nothing counts as UI, and the tap goes on to the map.
    if (events == nullptr) return false;
    for (const engine::PointerHit& hit : events->RaycastAll(touchPos)) {
        if (hit.ui) return true;
    }
    return false;
}

bool InputMan::IsOverInUI() const {
    glm::vec2 screen(0.0f);
    bool pressed = false;
    // The pressed flag is not used: a pointer merely resting over the UI counts as well.
    return PrimaryPointer(screen, pressed) && IsPointerOverUIObject(screen);
}

void InputMan::OnUpdate() {
    engine::Camera* camera = mainCam.Get();
    if (camera == nullptr) return;
    // While a card is dragged, the pointer belongs to Hover; a press then must not also act as a
    // tap on the map.
    if (Hover::HasInstance() && Hover::In()->IsHovering) return;
    glm::vec2 screen(0.0f);
    bool pressed = false;
    if (!PrimaryPointer(screen, pressed) || !pressed) return;
    if (IsPointerOverUIObject(screen)) return;
    Logic_Stage* rules = Logic_Stage::In();
    const StageBase* stage = rules != nullptr ? rules->stage() : nullptr;
    // A press outside a playing stage is dropped, not kept for later.
    if (stage == nullptr || !stage->IsPlaying()) return;
    const glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(screen, 0.0f));
    TapAt(glm::vec2(world));
}

void InputMan::TapAt(glm::vec2 worldPoint) {
    HandleHits(engine::Physics::OverlapPointAll(worldPoint, layers));
}

void InputMan::HandleHits(const std::vector<engine::Collider*>& hits) {
    // Hold the objects by Ref: a clickable or a played card may take others off the map.
    std::vector<engine::Ref<engine::Object>> objects;
    // All owners are collected before any handler runs, since a handler may destroy colliders and
    // leave the raw pointers in hits dangling.
    objects.reserve(hits.size());
    for (engine::Collider* hit : hits) {
        if (hit != nullptr) objects.emplace_back(hit->Owner());
    }
    for (const engine::Ref<engine::Object>& entry : objects) {
        engine::Object* object = entry.Get();
        if (object == nullptr) continue;
        // On an object that has both, the clickable wins over the tile. OnEnter's result is
        // ignored: the tap is used up either way.
        if (auto* clickable = object->GetComponent<IClickable>()) {
            clickable->OnEnter();
            return;
        }
        if (auto* tile = object->GetComponent<InGame::Tile>()) {
            // A tile that refuses lets the tap pass to the next hit. For a refusing tile followed
            // by a clickable, the clickable takes it; had the tile accepted, the clickable would
            // not hear of it.
            if (InputTile(tile)) return;
        }
    }
    // Also reached when hits is empty or all its objects are gone.
    InputEmptySpace();
}

bool InputMan::InputTile(InGame::Tile* tile) {
    Logic_Stage* rules = Logic_Stage::In();
    // Without stage logic the tile counts as refusing, so the loop in HandleHits goes on.
    return rules != nullptr && rules->InputTile(tile);
}

void InputMan::InputEmptySpace() {
    if (Logic_Stage* rules = Logic_Stage::In()) rules->InputEmptySpace();
}
