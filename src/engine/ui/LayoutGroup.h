// LayoutGroup: the base of the components that place their object's children in rows, columns or
// a grid: padding, the alignment of the children in the free space, and the sizes the group as a
// whole asks for (computed from its children).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/LayoutSizes.h"

namespace engine {

class RectTransform;

struct LayoutPadding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
public:
    LayoutGroup();
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    const LayoutPadding& Padding() const { return padding_; }
    void SetPadding(LayoutPadding padding) { padding_ = padding; }
    TextAnchor ChildAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor alignment) { alignment_ = alignment; }

    // The group's own sizes along an axis (0 horizontal, 1 vertical).
    virtual AxisSizes Calculate(int axis) const = 0;
    // Places the children along an axis, for the group's current size.
    virtual void Arrange(int axis) = 0;
    // Both axes, horizontal first (heights of wrapped text follow the widths).
    void ArrangeChildren();

protected:
    std::vector<RectTransform*> Children() const;
    RectTransform* Self() const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding_.left + padding_.right : padding_.top + padding_.bottom;
    }
    // 0, 0.5 or 1: where the alignment puts free space along an axis (measured from left / top).
    float AlignmentOn(int axis) const;
    // Where a block of the given size starts along an axis, padding included.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Anchors a child to the top-left and places it `position` in along the axis, sized when a
    // size is given.
    static void Place(RectTransform& child, int axis, float position, float size);
    static void Place(RectTransform& child, int axis, float position);

private:
    LayoutPadding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine
