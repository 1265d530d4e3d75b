// Building a frame's draw list.
#include "engine/render/FrameComposer.h"

#include <climits>
#include <exception>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// Turns a FrameScene into draw list entries that are sorted at the end. Compose goes camera by
// camera, adding the background clear, the renderers whose layer the camera shows and the debug
// lines, and then adds the UI graphics once. Entries may be added out of drawing order because
// they carry sort keys. Guarded wraps the calls into drawables, so an exception is reported
// through the Runtime, if there is one, and the loop goes on.
template <class F>
void Guarded(const Component& component, const char* what, F&& call) {
    try {
        call();
    } catch (...) {
        // One broken drawable must not take the frame with it.
        if (Runtime* runtime = Runtime::Instance()) {
            std::string where = component.Owner() ? component.Owner()->Name() + "." : std::string();
            runtime->ReportException(where + component.TypeName() + "." + what, std::current_exception());
        }
    }
}

// The frame's debug lines over the camera's world, as thin strokes.
void AddDebugLines(const CameraPass& pass, DrawList& list) {
    const std::vector<DebugLines::Segment>& segments = DebugLines::Current();
    if (segments.empty()) return;
    DrawState state;
    state.key.pass = pass.pass;
    state.key.queue = INT_MAX;
    state.clipped = true;
    state.clip = pass.clip;
    for (const DebugLines::Segment& segment : segments) {
        const glm::vec2 a(pass.worldToScreen * glm::vec4(segment.from, 1.0f));
        const glm::vec2 b(pass.worldToScreen * glm::vec4(segment.to, 1.0f));
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // A segment seen end-on projects to almost a point; it has no direction to widen, and the
        // division below would be by nearly zero.
        if (length <= 1e-4f) continue;
        // Perpendicular to the line and half the width long: along (10, 0) gives (0, 1) times half
        // of kWidth, so the quad is kWidth thick.
        const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (DebugLines::kWidth * 0.5f);
        list.AddQuad(state, {a - side, a + side, b + side, b - side}, Rect{}, segment.color);
    }
}

}  // namespace

void FrameComposer::Compose(const FrameScene& scene, DrawList& list) {
    list.Clear();
    for (const CameraPass& pass : scene.cameras) {
        if (pass.camera->ClearsBackground()) {
            // The INT_MIN values put the clear ahead of what the same pass draws.
            SortKey key{pass.pass, INT_MIN, INT_MIN, 0, 0, 0};
            key.queue = INT_MIN;
            Rect area{static_cast<float>(pass.clip.x), static_cast<float>(pass.clip.y),
                      static_cast<float>(pass.clip.width), static_cast<float>(pass.clip.height)};
            list.AddClear(key, area, pass.camera->Background());
        }
        const uint32_t mask = pass.camera->CullingMask();
        for (const RendererItem& item : scene.renderers) {
            if ((item.layerBit & mask) == 0) continue;
            WorldDrawContext context{list, pass.worldToScreen, {}};
            context.state.key = item.key;
            // One renderer item serves each camera that shows its layer, so the pass is set on the
            // context's copy of the key and not on the item.
            context.state.key.pass = pass.pass;
            context.state.clipped = true;
            context.state.clip = pass.clip;
            Guarded(*item.renderer, "Submit", [&] { item.renderer->Submit(context); });
        }
        AddDebugLines(pass, list);
    }
    for (const GraphicItem& item : scene.graphics) {
        // Fully faded graphics are not drawn but stay in the scene.
        if (item.alpha <= 0.0f) continue;
        GraphicDrawContext context{list, {}};
        context.state.key = item.key;
        context.state.clipped = item.clipped;
        context.state.clip = item.clip;
        context.localToScreen = item.localToScreen;
        context.alpha = item.alpha;
        Guarded(*item.graphic, "Draw", [&] { item.graphic->Draw(context, item.effects); });
    }
    list.Sort();
}

}  // namespace engine
