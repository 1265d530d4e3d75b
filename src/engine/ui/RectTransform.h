// RectTransform: the rectangle of a UI element, placed in its parent's rectangle by anchors (0..1
// of the parent's size), a pivot (0..1 of its own size), an anchored position (the pivot's offset
// from the anchor reference point) and a size delta (its size beyond the anchors' span). It drives
// the local position of its object's transform; a direct write to that position (a tween moving
// the element) is taken back into the anchored position on the next read.
//
// Units are the canvas's design units (screen pixels divided by the canvas scale factor).
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"

namespace engine {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Component {
public:
    glm::vec2 AnchorMin() const { return anchorMin_; }
    glm::vec2 AnchorMax() const { return anchorMax_; }
    glm::vec2 Pivot() const { return pivot_; }
    glm::vec2 AnchoredPosition() const;
    glm::vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // The anchored position stays: the rectangle moves around the new pivot point.
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 sizeDelta);

    // The lower-left and upper-right corners relative to the anchors.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in the object's own local space: the pivot is at the origin.
    Rect GetRect() const;
    glm::vec2 Size() const { return SizeNow(); }
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets the size along one axis (or both) keeping the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    void SetSize(glm::vec2 size);
    // Anchors the rectangle to one edge of the parent, `inset` units in, with the given size along
    // that edge's axis (what layout groups do with their children).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in world space, in the order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> WorldCorners() const;
    std::array<glm::vec3, 4> LocalCorners() const;

    // The rectangle transform of the parent object, or null.
    RectTransform* ParentRect() const;
    // The parent's rectangle size, or (0, 0) without one.
    glm::vec2 ParentSize() const;

    // Writes the local position that the anchors give; children follow with ApplyTree.
    void Apply() const;
    void ApplyTree() const;

    void OnCreate() override;
    void OnDestroy() override;

    // While one is held, each rectangle's size is worked out once and kept until any rectangle's
    // anchors or size delta change, instead of on every read (a read walks up to the canvas). The
    // layout pass holds one: nothing is reparented, activated or added while it runs.
    class SizeCache {
    public:
        SizeCache();
        ~SizeCache();
        SizeCache(const SizeCache&) = delete;
        SizeCache& operator=(const SizeCache&) = delete;
    };

private:
    glm::vec2 SizeNow() const;
    // Call after anchors or the size delta may have changed: the kept sizes go when they did.
    void Reshaped(glm::vec2 min, glm::vec2 max, glm::vec2 sizeDelta) const;
    glm::vec2 AnchorReference() const;
    void Bind() const;
    void Absorb() const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
    // The position and the last local position written stay in step with the transform even when
    // something else moves it, so they are refreshed from reads too.
    mutable glm::vec2 anchoredPosition_{0.0f};
    mutable glm::vec2 written_{0.0f};
    mutable bool bound_ = false;
    // The parent's rectangle transform last found, so the layout's walks up the tree do not search
    // the parent's components again; kept only while it is alive and still on the parent.
    mutable Ref<RectTransform> parentRect_;
    // The size kept under a SizeCache, valid while its generation is the current one.
    mutable glm::vec2 keptSize_{0.0f};
    mutable uint64_t keptGeneration_ = 0;
    // The layout pass that found a size fitter or a layout group on this object.
    friend class LayoutSystem;
    uint64_t drivenInPass_ = 0;
};

}  // namespace engine
