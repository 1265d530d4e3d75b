// PointerEventData: one pointer (the mouse or a finger) as the event system follows it from frame
// to frame, handed to every pointer handler: positions in screen pixels (y up), the objects it
// entered, pressed and drags, and the state of a press (click eligibility, dragging).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/PointerHit.h"

namespace engine {

class Object;

class PointerEventData {
public:
    int pointerId = -1;  // -1 the mouse, 0.. the fingers
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};          // since the previous frame
    glm::vec2 pressPosition{0.0f};  // where the current press began
    glm::vec2 scrollDelta{0.0f};

    PointerHit currentRaycast;         // what the ray found this frame
    PointerHit pressRaycast;           // what it found when the press began
    Ref<Object> pointerEnter;          // the object the pointer is over (that got enter)
    std::vector<Ref<Object>> hovered;  // it and its ancestors that got enter, innermost first
    Ref<Object> pointerPress;          // the object that took the press (down or click handler)
    Ref<Object> rawPointerPress;       // the object hit when the press began
    Ref<Object> pointerDrag;           // the object that takes the drag
    Ref<Object> pointerClick;          // the object that was clicked, once the click happened
    Ref<Object> lastPress;             // the object of the previous press, for counting clicks

    bool eligibleForClick = false;  // the press may still end in a click (no drag began)
    bool dragging = false;
    bool useDragThreshold = true;  // an initialise-drag handler may turn the threshold off
    int clickCount = 0;
    double clickTime = 0;  // real seconds of the last click

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    // Marks the event as taken care of (handlers may check it).
    void Use() { used_ = true; }
    bool Used() const { return used_; }
    void Reset() { used_ = false; }

private:
    bool used_ = false;
};

}  // namespace engine
