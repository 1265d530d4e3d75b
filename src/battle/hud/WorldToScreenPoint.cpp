// WorldToScreenPoint: a marker kept over a world target.
#include "battle/hud/WorldToScreenPoint.h"

#include "engine/ui/RectTransformUtility.h"

// Moves the marker on every update by projecting the raised world position of the target to the
// screen, and from there into the canvas rectangle. The result is an anchored position, so the
// marker's anchors decide which point of its parent it is measured from.
void WorldToScreenPoint::OnUpdate() {
    Place();
}

void WorldToScreenPoint::Place() {
    engine::Object* followed = target.Get();
    engine::RectTransform* canvas = canvasRect.Get();
    engine::RectTransform* marker = markerRect.Get();
    engine::Camera* camera = cam.Get() != nullptr ? cam.Get() : engine::Camera::Main();
    if (followed == nullptr || canvas == nullptr || marker == nullptr || camera == nullptr) return;
    // The offset is added before projecting, so its size on screen follows the camera: a target at
    // y 2 with the default 1.5 is projected from y 3.5.
    const glm::vec3 raised = followed->Tf().Position() + glm::vec3(0.0f, yOffset, 0.0f);
    const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, raised);
    // When the screen point has no local point in the canvas, the marker keeps its last position.
    if (std::optional<glm::vec2> local =
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvas, screen)) {
        marker->SetAnchoredPosition(*local);
    }
}
