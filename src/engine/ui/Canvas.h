// Canvas: the root of a UI tree. A root canvas sizes its rectangle to the screen divided by its
// scale factor and places it either straight on the screen (overlay: UI world units are screen
// pixels) or across the view of a camera (the UI then lives in that camera's world). Canvases
// carry their own sorting layer and order; a nested canvas sorts with its parent unless it
// overrides the sorting. Its elements draw and take hits in hierarchy order.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayerRef.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class RectTransform;

class Canvas : public Component {
public:
    // The design resolution the game's screens are laid out for.
    static constexpr glm::vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    // Every canvas component in memory, in the order they were made (destroyed ones stay until
    // their memory goes): the layout finds its canvases here instead of walking every object.
    static const std::vector<Canvas*>& All();

    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    // The camera of a camera-mode canvas; without one the canvas draws as an overlay.
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }

    const std::string& SortingLayerName() const { return sortingLayer_.Name(); }
    void SetSortingLayerName(std::string name) { sortingLayer_.SetName(std::move(name)); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int SortingLayerIndex() const { return sortingLayer_.Index(); }
    // Nested canvases only: sort by this canvas's own layer and order.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }

    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution);
    // 0 matches the width, 1 the height, between blends them (on a log scale).
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor used in constant-pixel-size mode.
    void SetConstantScaleFactor(float factor);
    // Screen pixels per canvas unit (the root canvas's, for nested ones).
    float ScaleFactor() const;

    // Whether this canvas's elements take pointer hits at all.
    bool RaycastEnabled() const { return raycastEnabled_; }
    void SetRaycastEnabled(bool on) { raycastEnabled_ = on; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // Overlay in effect: overlay mode, or camera mode without a live camera.
    bool IsOverlay() const;
    // The camera whose pass this canvas draws in, or null for overlays.
    Camera* EffectiveCamera() const;

    // Places and sizes a root canvas's rectangle for the current screen; nested canvases do nothing.
    void UpdateRoot();
    // Screen pixels (y up) to the UI world the canvas's rectangles live in, and back.
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    // The matrix from the UI world to screen pixels.
    glm::mat4 WorldToScreenMatrix() const;

    // Runs the layout of every canvas now (layout groups and size fitters), as the frame does
    // after the late update.
    static void ForceUpdateCanvases();

    void OnCreate() override;
    void OnEnable() override { UpdateRoot(); }

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    SortingLayerRef sortingLayer_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution_ = kDefaultReferenceResolution;
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    bool raycastEnabled_ = true;
};

}  // namespace engine
