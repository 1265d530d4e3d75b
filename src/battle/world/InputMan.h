// InputMan: taps on the battle map. A tap goes to the first thing under the finger that takes it:
// a clickable object, else a tile on which the selected card can be played; a tap that nothing
// takes clears the selection. IClickable is the interface of the objects that take taps first.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "foundation/SingletonMonoD.h"

namespace engine {
class Collider;
}
namespace InGame {
class Tile;
}

class IClickable {
public:
    virtual ~IClickable() = default;
    // A tap landed on the object; only this one is used by the battle input.
    virtual bool OnEnter() = 0;
    virtual bool OnExit() = 0;
    virtual bool OnDrag() = 0;
};

class InputMan : public SingletonMonoD<InputMan> {
public:
    engine::LayerMask layers = engine::LayerMask::All();  // what a tap can hit
    engine::Ref<engine::Camera> mainCam;                  // screen to world

    // One tap per frame at most: the primary pointer going down over the map of a playing stage,
    // with no card dragged and no UI element under the pointer.
    void OnUpdate() override;

    // The tap at a world point: every collider of `layers` holding it, in the physics order.
    void TapAt(glm::vec2 worldPoint);
    // The tap over these hits in order; the empty space when none takes it.
    void HandleHits(const std::vector<engine::Collider*>& hits);

    bool IsOverInUI() const;
    // Whether a UI element lies under the screen point (pixels, y up).
    static bool IsPointerOverUIObject(glm::vec2 touchPos);
    // The primary pointer (the mouse, else the first finger): its screen point and whether it
    // went down this frame; false when there is none.
    static bool PrimaryPointer(glm::vec2& screen, bool& pressed);

protected:
    // The stage's input rules; a test double may stand in.
    virtual bool InputTile(InGame::Tile* tile);
    virtual void InputEmptySpace();
};
