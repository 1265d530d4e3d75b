// PointerEventSystem: the frame's pointer step. For the mouse and each finger it casts a ray at
// the pointer: UI graphics first, top-most by drawing order (a blocking full-screen image takes
// the hit even without handlers), then world objects through each camera, top camera first. It
// then sends enter and exit as the pointer moves between objects, down, up and click for presses,
// and begin drag, drag, drop and end drag (drop before end drag) once a press moves past the drag
// threshold. A press that turns into a drag is no longer a click.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/render/FrameScene.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHit.h"
#include "engine/ui/WorldPicker.h"

namespace engine {

class Object;

class PointerEventSystem final : public FrameSystem {
public:
    static constexpr int kDefaultDragThreshold = 10;  // pixels
    // Two presses on the same object within this many real seconds count as a double click.
    static constexpr double kMultiClickSeconds = 0.3;

    explicit PointerEventSystem(InputState& input);

    void Step(FramePhase phase) override;

    // Pixels a press must move before a drag begins; below 0 counts as 0.
    int DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Null: no world hits.
    void SetWorldPicker(std::shared_ptr<WorldPicker> picker) { picker_ = std::move(picker); }
    WorldPicker* GetWorldPicker() const { return picker_.get(); }

    // Whether the pointer's ray found a UI element this frame (-1 the mouse, else a finger id).
    bool IsPointerOverUI(int pointerId = InputState::kMousePointerId) const;
    bool IsAnyPointerOverUI() const;
    // The pointer's state, or null when it is not followed (no mouse, finger up).
    const PointerEventData* Pointer(int pointerId) const;

    // Every hit at a screen point, top-most first (UI, then the first world hit), from the scene as
    // it is now.
    std::vector<PointerHit> RaycastAll(glm::vec2 screenPoint) const;
    std::optional<PointerHit> Raycast(glm::vec2 screenPoint) const;

    // The selected object (the last pressed object with a select handler), and changing it.
    Object* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(Object* object);

    // The current view's system, or null.
    static PointerEventSystem* Current();

private:
    std::vector<PointerHit> Cast(const FrameScene& scene, glm::vec2 point, bool firstOnly) const;
    void EnterExit(PointerEventData& data, Object* over);
    void Press(PointerEventData& data, Object* over);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, Object* over);

    InputState& input_;
    std::shared_ptr<WorldPicker> picker_;
    int dragThreshold_ = kDefaultDragThreshold;
    std::map<int, PointerEventData> pointers_;
    Ref<Object> selected_;
};

}  // namespace engine
