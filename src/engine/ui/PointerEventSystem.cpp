// Pointer rays and the order of pointer events.
#include "engine/ui/PointerEventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameSceneBuilder.h"
#include "engine/render/View.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Turns the frame's pointer samples into events on objects. Step keeps one PointerEventData per
// pointer id across frames, casts each pointer into a scene built once for the frame, then runs
// hover, press, scroll, drag and release in that order. Press records the objects that Drag and
// Release later address, so a press and its release in one frame still work. Handlers may destroy
// objects at any point, which is why targets are held as Ref and read again after events are sent.
PointerEventSystem::PointerEventSystem(InputState& input) : input_(input) {}

PointerEventSystem* PointerEventSystem::Current() {
    View* view = View::Current();
    return view ? &view->Pointer() : nullptr;
}

std::vector<PointerHit> PointerEventSystem::Cast(const FrameScene& scene, glm::vec2 point,
                                                 bool firstOnly) const {
    std::vector<PointerHit> hits;
    // Floor rather than a plain cast, which rounds towards zero: -0.5 must become pixel -1, not 0,
    // or it would count as inside a clip that starts at 0.
    const int px = static_cast<int>(std::floor(point.x));
    const int py = static_cast<int>(std::floor(point.y));
    // Walks the drawing order backwards, so the graphic drawn last, on top, is hit first.
    for (auto it = scene.graphics.rbegin(); it != scene.graphics.rend(); ++it) {
        const GraphicItem& item = *it;
        if (!item.blocksRaycasts || !item.graphic->RaycastTarget()) continue;
        if (item.clipped && !item.clip.Contains(px, py)) continue;
        if (!item.graphic->HitTest(point, item.localToScreen)) continue;
        PointerHit hit;
        hit.object = item.graphic->Owner();
        hit.ui = true;
        hit.screenPosition = point;
        hit.worldPosition = item.canvas ? item.canvas->ScreenToWorld(point) : glm::vec3(point, 0.0f);
        hits.push_back(hit);
        // A UI hit ends a first-only cast here, so the world behind it is not picked.
        if (firstOnly) return hits;
    }
    if (!picker_) return hits;
    for (auto it = scene.cameras.rbegin(); it != scene.cameras.rend(); ++it) {
        Camera* camera = it->camera;
        if (!camera || !camera->IsActiveAndEnabled() || !camera->PixelRect().Contains(point)) continue;
        glm::vec3 world = camera->ScreenToWorldPoint(glm::vec3(point, 0.0f));
        // An object must be on a layer the camera both draws and sends events to.
        if (Object* object = picker_->Pick(glm::vec2(world), camera->EventMask() & camera->CullingMask())) {
            PointerHit hit;
            hit.object = object;
            hit.ui = false;
            hit.screenPosition = point;
            hit.worldPosition = world;
            hits.push_back(hit);
            return hits;
        }
    }
    return hits;
}

std::vector<PointerHit> PointerEventSystem::RaycastAll(glm::vec2 screenPoint) const {
    return Cast(FrameSceneBuilder::Build(), screenPoint, false);
}

std::optional<PointerHit> PointerEventSystem::Raycast(glm::vec2 screenPoint) const {
    auto hits = Cast(FrameSceneBuilder::Build(), screenPoint, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool PointerEventSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    // Reads the hit stored by the last Step; no new ray is cast.
    return data && data->currentRaycast.ui && data->currentRaycast.object;
}

bool PointerEventSystem::IsAnyPointerOverUI() const {
    for (const auto& [id, data] : pointers_) {
        if (data.currentRaycast.ui && data.currentRaycast.object) return true;
    }
    return false;
}

const PointerEventData* PointerEventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void PointerEventSystem::SetSelected(Object* object) {
    if (selected_.Get() == object) return;
    PointerEventData data;
    // The old object hears its deselect while CurrentSelected() still returns it; the new one is
    // stored before it hears its select.
    if (Object* old = selected_.Get()) PointerEvents::Execute<PointerEventKind::Deselect>(old, data);
    selected_ = object;
    if (object) PointerEvents::Execute<PointerEventKind::Select>(object, data);
}

void PointerEventSystem::Step(FramePhase phase) {
    if (phase != FramePhase::Pointer) return;
    std::vector<PointerSample> samples = input_.Pointers();
    // Pointers no longer reported (a finger lifted in an earlier frame) are forgotten.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = std::any_of(samples.begin(), samples.end(),
                                   [&](const PointerSample& s) { return s.id == it->first; });
        // erase returns the next iterator, so the loop stays valid while entries are dropped.
        it = present ? std::next(it) : pointers_.erase(it);
    }
    if (samples.empty()) return;
    const FrameScene scene = FrameSceneBuilder::Build();
    for (const PointerSample& sample : samples) {
        const bool mouse = sample.id == InputState::kMousePointerId;
        auto [entry, added] = pointers_.try_emplace(sample.id);
        PointerEventData& data = entry->second;
        data.Reset();
        data.pointerId = sample.id;
        // A new pointer has no earlier position here, so the sample's own delta is used.
        data.delta = added ? sample.delta : sample.position - data.position;
        data.position = sample.position;
        data.scrollDelta = mouse ? input_.WheelDelta() : glm::vec2(0.0f);

        auto hits = Cast(scene, sample.position, true);
        data.currentRaycast = hits.empty() ? PointerHit{} : hits.front();
        data.currentRaycast.screenPosition = sample.position;
        Object* over = data.currentRaycast.object.Get();

        // A finger hovers only while it touches; the mouse always does.
        if (mouse || sample.held || sample.pressed) EnterExit(data, over);
        if (sample.pressed) Press(data, over);
        if (mouse && (data.scrollDelta.x != 0 || data.scrollDelta.y != 0)) {
            PointerEvents::ExecuteHierarchy<PointerEventKind::Scroll>(over, data);
        }
        // Runs on the release frame too, so the last movement reaches the drag before it ends.
        if (sample.held || sample.released) Drag(data);
        if (sample.released) {
            Release(data, over);
            // A lifted finger is over nothing, so everything it had entered gets its exit.
            if (!mouse) EnterExit(data, nullptr);
        }
    }
}

void PointerEventSystem::EnterExit(PointerEventData& data, Object* over) {
    Object* current = data.pointerEnter.Get();
    // Also covers an entered object that has since been destroyed: its surviving ancestors are
    // still in hovered and get their exit here, then enter again below if they lie above the new
    // object.
    if (!over || !current) {
        for (const Ref<Object>& hovered : data.hovered) {
            if (Object* object = hovered.Get()) PointerEvents::Execute<PointerEventKind::Exit>(object, data);
        }
        data.hovered.clear();
        data.pointerEnter = nullptr;
        if (!over) return;
        current = nullptr;
    }
    if (current == over) return;
    // Objects above both the old and the new one stay entered.
    Object* common = nullptr;
    // Finds the nearest shared ancestor. Moving from button A to button B in one panel gives the
    // panel: A exits, B enters and the panel hears nothing. If the new object is a child of the
    // old one, the old one itself is shared and does not exit.
    for (Object* a = current; a && !common; a = a->Parent()) {
        for (Object* b = over; b; b = b->Parent()) {
            if (a == b) {
                common = a;
                break;
            }
        }
    }
    for (Object* t = current; t && t != common; t = t->Parent()) {
        PointerEvents::Execute<PointerEventKind::Exit>(t, data);
        // The exit handler may have destroyed the object, so the match uses the pointer even if
        // dead; other dead entries go as well.
        std::erase_if(data.hovered, [&](const Ref<Object>& h) { return h.GetEvenIfDead() == t || !h; });
    }
    data.pointerEnter = over;
    // Collected before any handler runs, because an enter handler may destroy objects or change
    // parents.
    std::vector<Ref<Object>> entered;
    for (Object* t = over; t && t != common; t = t->Parent())
        entered.emplace_back(t);
    for (const Ref<Object>& t : entered) {
        if (Object* object = t.Get()) PointerEvents::Execute<PointerEventKind::Enter>(object, data);
    }
    // Inserted at the front to keep the list innermost first.
    data.hovered.insert(data.hovered.begin(), entered.begin(), entered.end());
}

void PointerEventSystem::Press(PointerEventData& data, Object* over) {
    data.eligibleForClick = true;
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pressRaycast = data.currentRaycast;
    data.pointerClick = nullptr;

    Object* selectable = PointerEvents::GetEventHandler<PointerEventKind::Select>(over);
    // Pressing something without a select handler above it gives null here, which clears the
    // selection.
    if (selectable != selected_.Get()) SetSelected(selectable);

    Object* pressed = PointerEvents::ExecuteHierarchy<PointerEventKind::Down>(over, data);
    // With no down handler, the click handler is remembered instead, so that Release can match it
    // for the click.
    if (!pressed) pressed = PointerEvents::GetEventHandler<PointerEventKind::Click>(over);
    const double now = Time::RealSinceStartup();
    // Timed from press to press: a second press on the same object after 0.2 s counts 2, after 0.4
    // s it starts again at 1.
    if (pressed && pressed == data.lastPress.Get() && now - data.clickTime < kMultiClickSeconds) {
        ++data.clickCount;
    } else {
        data.clickCount = 1;
    }
    data.clickTime = now;
    data.pointerPress = pressed;
    data.lastPress = pressed;
    data.rawPointerPress = over;

    data.pointerDrag = PointerEvents::GetEventHandler<PointerEventKind::Drag>(over);
    if (Object* drag = data.pointerDrag.Get()) {
        // The handler may turn useDragThreshold off, so this must come after the reset to true
        // above.
        PointerEvents::Execute<PointerEventKind::InitializePotentialDrag>(drag, data);
    }
}

void PointerEventSystem::Drag(PointerEventData& data) {
    Object* drag = data.pointerDrag.Get();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        const float threshold = data.useDragThreshold ? static_cast<float>(dragThreshold_) : 0.0f;
        const glm::vec2 moved = data.position - data.pressPosition;
        // Compares squares to avoid a root. With the default threshold of 10, a move of (6, 8)
        // gives 100, which is not below 100, so the drag begins.
        if (glm::dot(moved, moved) < threshold * threshold) return;
        PointerEvents::Execute<PointerEventKind::BeginDrag>(drag, data);
        // Set after the begin-drag event, so its handlers still see dragging as false.
        data.dragging = true;
        data.eligibleForClick = false;
        // The press no longer leads anywhere: the pressed object hears its release now.
        if (Object* pressed = data.pointerPress.Get(); pressed && pressed != drag) {
            PointerEvents::Execute<PointerEventKind::Up>(pressed, data);
            data.pointerPress = nullptr;
            data.rawPointerPress = nullptr;
        }
    }
    // Read again, since a begin-drag handler may have destroyed the object.
    if (Object* still = data.pointerDrag.Get()) PointerEvents::Execute<PointerEventKind::Drag>(still, data);
}

void PointerEventSystem::Release(PointerEventData& data, Object* over) {
    Object* pressed = data.pointerPress.Get();
    if (pressed) PointerEvents::Execute<PointerEventKind::Up>(pressed, data);
    Object* clickHandler = PointerEvents::GetEventHandler<PointerEventKind::Click>(over);
    // A click needs the press and the release to lead to the same object, with no drag begun in
    // between. Releasing over another button sends the pressed one its up event but no click.
    if (pressed && pressed == clickHandler && data.eligibleForClick) {
        data.pointerClick = pressed;
        PointerEvents::Execute<PointerEventKind::Click>(pressed, data);
    }
    const bool dragged = data.dragging && data.pointerDrag.Get();
    if (dragged) PointerEvents::ExecuteHierarchy<PointerEventKind::Drop>(over, data);
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (dragged) {
        // A drop handler may have destroyed the dragged object, so it is looked up again. dragging
        // and pointerDrag are cleared only after this event, so its handlers can still read them.
        if (Object* drag = data.pointerDrag.Get())
            PointerEvents::Execute<PointerEventKind::EndDrag>(drag, data);
    }
    data.dragging = false;
    data.pointerDrag = nullptr;
}

}  // namespace engine
