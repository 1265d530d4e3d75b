// Canvas placement on the screen, scale factors and conversions.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Never freed, so a canvas that outlives static destruction can still leave it.
std::vector<Canvas*>& Registry() {
    // Made on first use, so a canvas constructed during static initialisation already finds the
    // list.
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

// Every setting is copied; the copy is a new canvas in the list.
Canvas::Canvas(const Canvas& other)
    : Component(other),
      renderMode_(other.renderMode_),
      worldCamera_(other.worldCamera_),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_),
      scaleMode_(other.scaleMode_),
      referenceResolution_(other.referenceResolution_),
      match_(other.match_),
      constantScale_(other.constantScale_),
      raycastEnabled_(other.raycastEnabled_) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& canvases = Registry();
    if (auto it = std::find(canvases.begin(), canvases.end(), this); it != canvases.end()) canvases.erase(it);
}

// This is the live list, not a copy: creating or destroying a canvas while iterating over it
// invalidates the iterators.
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
    // Other sizes are ignored, because ScaleFactor divides by both components and takes the
    // logarithm.
    if (resolution.x > 0 && resolution.y > 0) referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
}

void Canvas::SetConstantScaleFactor(float factor) {
    // Zero or less is ignored, because UpdateRoot divides the pixel size by the scale.
    if (factor > 0) constantScale_ = factor;
}

// Walks to the top of the hierarchy without stopping at the first canvas found, so the topmost one
// wins. With canvases A above B above C, C gets A. A canvas with no owner or no canvas above it is
// its own root.
Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (Object* o = Owner() ? Owner()->Parent() : nullptr; o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return const_cast<Canvas*>(root);
}

bool Canvas::IsRootCanvas() const {
    return RootCanvas() == this;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    // Recurses at most once, since the root's own root is itself.
    if (root != this) return root->ScaleFactor();
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_;
    const Screen& screen = Screen::Current();
    Camera* camera = EffectiveCamera();
    glm::vec2 pixels = camera ? camera->PixelRect().Size() : screen.Size();
    // The floor of one pixel keeps the logarithm finite when the screen or camera rectangle is
    // empty.
    float logWidth = std::log2(std::max(1.0f, pixels.x) / referenceResolution_.x);
    float logHeight = std::log2(std::max(1.0f, pixels.y) / referenceResolution_.y);
    // Blends the two ratios as powers of two, so doubling one side and halving the other cancel
    // out at a match of 0.5. For a 1920x1080 reference on 3840x1080 pixels the logarithms are 1
    // and 0: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

bool Canvas::IsOverlay() const {
    return EffectiveCamera() == nullptr;
}

Camera* Canvas::EffectiveCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode_ != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = root->worldCamera_.Get();
    // A missing or disabled camera yields null, so the whole canvas tree falls back to overlay
    // placement until the camera is usable again.
    return (camera && camera->IsActiveAndEnabled()) ? camera : nullptr;
}

void Canvas::OnCreate() {
    Owner()->GetOrAddComponent<RectTransform>();
}

void Canvas::UpdateRoot() {
    if (!Owner() || !IsRootCanvas()) return;
    RectTransform* rect = Owner()->GetOrAddComponent<RectTransform>();
    const float scale = ScaleFactor();
    Camera* camera = EffectiveCamera();
    const Rect pixels =
        camera ? camera->PixelRect() : Rect{0, 0, Screen::Current().Size().x, Screen::Current().Size().y};
    // Only what changed is set: every change re-places the whole tree below.
    if (rect->AnchorMin() != glm::vec2(0.0f) || rect->AnchorMax() != glm::vec2(0.0f)) {
        // Both anchors share one point, so the size delta set below is the full size of the
        // canvas.
        rect->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    }
    if (rect->Pivot() != glm::vec2(0.5f)) rect->SetPivot(glm::vec2(0.5f));
    // The size is in canvas units: 3840x1080 pixels at scale 2 give 1920x540.
    const glm::vec2 size = pixels.Size() / scale;
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);

    glm::vec3 center;
    float worldScale;
    if (camera) {
        center = camera->ScreenToWorldPoint(glm::vec3(pixels.Center(), 0.0f));
        // The canvas stays on the z = 0 plane, whatever depth the camera's conversion returned.
        center.z = 0.0f;
        // Pixels per canvas unit over pixels per world unit gives world units per canvas unit:
        // scale 2 at 100 pixels per unit is 0.02.
        worldScale = scale / camera->PixelsPerUnit();
    } else {
        center = glm::vec3(pixels.Center(), 0.0f);
        worldScale = scale;
    }
    Object* parent = Owner()->Parent();
    glm::vec3 parentScale = parent ? parent->Tf().LossyScale() : glm::vec3(1.0f);
    glm::vec3 local(worldScale, worldScale, 1.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // Divides out the parent's scale so that the world scale comes out as intended: 0.02 under
        // a parent scaled by 2 needs a local 0.01. A zero parent scale is skipped to avoid
        // dividing by zero.
        if (parentScale[axis] != 0) local[axis] /= parentScale[axis];
    }
    if (Tf().Position() != center) Tf().SetPosition(center);
    if (Tf().LocalScale() != local) Tf().SetLocalScale(local);
    if (Tf().Rotation() != glm::quat(1, 0, 0, 0)) Tf().SetRotation(glm::quat(1, 0, 0, 0));
    rect->Apply();
}

glm::mat4 Canvas::WorldToScreenMatrix() const {
    Camera* camera = EffectiveCamera();
    // In overlay mode world units are screen pixels, matching the pixel centre and scale that
    // UpdateRoot sets, so the identity is enough.
    return camera ? camera->WorldToScreenMatrix() : glm::mat4(1.0f);
}

glm::vec3 Canvas::ScreenToWorld(glm::vec2 screen) const {
    // The result is used without dividing by w, which relies on the matrix being affine, as an
    // orthographic camera's is.
    glm::vec4 world = glm::inverse(WorldToScreenMatrix()) * glm::vec4(screen, 0.0f, 1.0f);
    return glm::vec3(world);
}

glm::vec2 Canvas::WorldToScreen(glm::vec3 world) const {
    return glm::vec2(WorldToScreenMatrix() * glm::vec4(world, 1.0f));
}

void Canvas::ForceUpdateCanvases() {
    LayoutSystem::RunAll();
}

}  // namespace engine
