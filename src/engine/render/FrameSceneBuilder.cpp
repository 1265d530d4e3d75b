// The frame's walk over the scene hierarchy.
#include "engine/render/FrameSceneBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/ComponentKinds.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Collects what one frame needs from the loaded scenes: camera passes, world renderers and UI
// graphics. Build numbers the cameras first, because Walker reads those passes to place and clip
// canvases, and then sends Walker down from each root. Visit carries canvas, group and clip
// settings down in a WalkState and appends the drawables it meets to the scene. Graphics are
// sorted at the end, while renderers stay in walk order because their pass depends on the camera.
// PixelBounds and ToIntRect turn float rectangles into whole pixels.
IntRect PixelBounds(const std::array<glm::vec2, 4>& corners) {
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Edges are rounded and the size is their difference, so rectangles that share an edge also
    // share it in pixels: 10.4 to 20.6 becomes x 10 and width 11. floor(v + 0.5) takes halves
    // upwards on both sides of zero, -0.5 to 0 and 0.5 to 1.
    int x0 = static_cast<int>(std::floor(lo.x + 0.5f));
    int y0 = static_cast<int>(std::floor(lo.y + 0.5f));
    int x1 = static_cast<int>(std::floor(hi.x + 0.5f));
    int y1 = static_cast<int>(std::floor(hi.y + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

IntRect ToIntRect(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x));
    int y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.XMax())) - x0,
            static_cast<int>(std::lround(r.YMax())) - y0};
}

// Settings inherited from the objects above. Visit takes them by value, so what one object changes
// reaches its descendants but not its siblings.
struct WalkState {
    const Canvas* canvas = nullptr;
    SortKey canvasKey;
    glm::mat4 canvasToScreen{1.0f};
    bool raycasts = true;
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    IntRect clip;
    bool inGroup = false;
    SortKey groupKey;
};

class Walker {
public:
    explicit Walker(FrameScene& scene) : scene_(scene) {}

    // Gives a canvas its camera's pass. A canvas whose camera is not among the scene's gets
    // overlayPass, which is one past the last camera: 2 when the cameras hold 0 and 1.
    int PassOf(const Canvas& canvas) const {
        Camera* camera = canvas.EffectiveCamera();
        for (const CameraPass& pass : scene_.cameras) {
            if (pass.camera == camera) return pass.pass;
        }
        return scene_.overlayPass;
    }

    void Visit(Object& object, WalkState state) {
        if (!object.ActiveInHierarchy()) return;
        // One pass sorts the object's components by what the walk does with them.
        Canvas* canvas = nullptr;
        RectTransform* rect = nullptr;
        SortingGroup* sortingGroup = nullptr;
        bool mask = false;
        bool effects = false;
        groups_.clear();
        drawables_.clear();
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* component = object.ComponentAt(i);
            if (!component || component->IsDestroyed()) continue;
            const uint32_t kinds = ComponentKinds::Of(*component);
            if (kinds == 0) continue;
            // Recorded before the Enabled test, so a disabled RectTransform still counts; the
            // other kinds below need an enabled component.
            if (kinds & ComponentKinds::kRectTransform) rect = static_cast<RectTransform*>(component);
            if (!component->Enabled()) continue;
            if ((kinds & ComponentKinds::kCanvas) && !canvas) canvas = static_cast<Canvas*>(component);
            if (kinds & ComponentKinds::kCanvasGroup) groups_.push_back(static_cast<CanvasGroup*>(component));
            if ((kinds & ComponentKinds::kSortingGroup) && !sortingGroup)
                sortingGroup = static_cast<SortingGroup*>(component);
            if (kinds & ComponentKinds::kRectMask) mask = true;
            if (kinds & ComponentKinds::kUiEffect) effects = true;
            if (kinds & (ComponentKinds::kGraphic | ComponentKinds::kRenderer))
                drawables_.emplace_back(component, kinds);
        }

        if (canvas) {
            if (!state.canvas) {
                canvas->UpdateRoot();
                state.canvas = canvas;
                state.canvasToScreen = canvas->WorldToScreenMatrix();
                // unit_ goes up with each key made here, so two canvases with equal layer and
                // order still get different keys, the later one with the higher unit.
                state.canvasKey = {
                    PassOf(*canvas), canvas->SortingLayerIndex(), canvas->SortingOrder(), unit_++, 0, 0};
                state.raycasts = canvas->RaycastEnabled();
                state.clipped = false;
                // A canvas in a camera's pass is clipped to that camera's viewport; the overlay
                // pass matches no camera, so such a canvas starts unclipped.
                for (const CameraPass& pass : scene_.cameras) {
                    if (pass.pass == state.canvasKey.pass) {
                        state.clipped = true;
                        state.clip = pass.clip;
                    }
                }
            } else {
                // A nested canvas keeps the root's pass and matrix; it gets its own sort key only
                // when it overrides sorting.
                if (canvas->OverrideSorting()) {
                    state.canvasKey = {state.canvasKey.pass,
                                       canvas->SortingLayerIndex(),
                                       canvas->SortingOrder(),
                                       unit_++,
                                       0,
                                       0};
                }
                state.raycasts = state.raycasts && canvas->RaycastEnabled();
            }
        }
        if (!state.canvas) rect = nullptr;
        // Applied before LocalToWorld and LocalCorners are read below and before the children are
        // visited. Outside a canvas rect is null by now, so a mask there has no effect either.
        if (rect) rect->Apply();

        // Alphas multiply on the way down, 0.5 under 0.5 giving 0.25, and a flag once false stays
        // false, until a group that ignores its parents starts afresh with its own values.
        for (CanvasGroup* group : groups_) {
            if (group->IgnoreParentGroups()) {
                state.alpha = group->Alpha();
                state.blocks = group->BlocksRaycasts();
                state.interactable = group->Interactable();
            } else {
                state.alpha *= group->Alpha();
                state.blocks = state.blocks && group->BlocksRaycasts();
                state.interactable = state.interactable && group->Interactable();
            }
        }

        // Only the outermost sorting group counts. The renderers below it share its key and unit
        // and differ just in subLayer and subOrder, so they sort among themselves as one block.
        if (sortingGroup && !state.inGroup) {
            state.inGroup = true;
            state.groupKey = {0, sortingGroup->SortingLayerIndex(), sortingGroup->SortingOrder(), unit_++, 0,
                              0};
        }

        glm::mat4 localToScreen(1.0f);
        if (state.canvas) localToScreen = state.canvasToScreen * object.Tf().LocalToWorld();

        for (const auto& [component, kinds] : drawables_) {
            if (kinds & ComponentKinds::kGraphic) {
                if (!state.canvas) continue;
                GraphicItem item;
                item.graphic = static_cast<const Graphic*>(component);
                item.canvas = state.canvas;
                item.key = state.canvasKey;
                item.localToScreen = localToScreen;
                item.alpha = state.alpha;
                item.blocksRaycasts = state.blocks && state.raycasts;
                item.interactable = state.interactable;
                item.clipped = state.clipped;
                item.clip = state.clip;
                item.effects = effects;
                scene_.graphics.push_back(item);
            } else {
                const auto* renderer = static_cast<const Renderer*>(component);
                RendererItem item;
                item.renderer = renderer;
                if (state.inGroup) {
                    item.key = state.groupKey;
                    item.key.subLayer = renderer->SortingLayerIndex();
                    item.key.subOrder = renderer->SortingOrder();
                } else {
                    item.key = {0, renderer->SortingLayerIndex(), renderer->SortingOrder(), unit_++, 0, 0};
                    item.key.queue = renderer->RenderQueue();
                }
                // Layer 5 gives the value 32; the & 31 keeps the shift inside the 32-bit word, so
                // layer 33 lands on the bit of layer 1.
                item.layerBit = 1u << (object.Layer() & 31);
                scene_.renderers.push_back(item);
            }
        }

        // The mask clips what is below it, not its own graphic.
        if (mask && rect) {
            auto corners = rect->LocalCorners();
            std::array<glm::vec2, 4> screen;
            for (int k = 0; k < 4; ++k)
                screen[k] = glm::vec2(localToScreen * glm::vec4(corners[k], 1.0f));
            // The clip is an upright rectangle, so a rotated mask clips to the box around its four
            // corners.
            IntRect bounds = PixelBounds(screen);
            state.clip = state.clipped ? state.clip.Intersect(bounds) : bounds;
            state.clipped = true;
        }

        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (Object* child = object.Child(i)) Visit(*child, state);
        }
    }

private:
    FrameScene& scene_;
    uint32_t unit_ = 0;
    // Scratch lists, reused from object to object (the walk reads them before it descends).
    std::vector<CanvasGroup*> groups_;
    std::vector<std::pair<Component*, uint32_t>> drawables_;
};

}  // namespace

FrameScene FrameSceneBuilder::Build() {
    FrameScene scene;
    int pass = 0;
    for (Camera* camera : Camera::All()) {
        CameraPass entry;
        entry.camera = camera;
        entry.pass = pass++;
        entry.worldToScreen = camera->WorldToScreenMatrix();
        entry.clip = ToIntRect(camera->PixelRect());
        scene.cameras.push_back(entry);
    }
    scene.overlayPass = pass;
    Runtime* runtime = Runtime::Instance();
    // Without a runtime the result has cameras but no graphics or renderers.
    if (!runtime) return scene;
    Walker walker(scene);
    for (Scene* loaded : runtime->Scenes().Loaded()) {
        if (!loaded) continue;
        // Copied: placing a canvas never changes the roots, but a hook might.
        std::vector<Object*> roots = loaded->Roots();
        for (Object* root : roots) {
            // Each root starts with a fresh state, while the one walker keeps unit_ counting
            // across roots and scenes.
            if (root) walker.Visit(*root, WalkState{});
        }
    }
    // Stability matters: graphics of one canvas can share a key, and equal keys must keep the walk
    // order, parent before child.
    std::stable_sort(scene.graphics.begin(), scene.graphics.end(),
                     [](const GraphicItem& a, const GraphicItem& b) { return a.key < b.key; });
    return scene;
}

}  // namespace engine
