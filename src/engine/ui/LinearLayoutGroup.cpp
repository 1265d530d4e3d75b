// Rows and columns.
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

// Lays children out in a line along one axis and side by side with the group's edges along the
// other. ChildSizes supplies the figures for both Calculate, which totals them with padding and
// spacing, and Arrange, which divides the group's actual size by them. Arrange therefore has to
// see the same children and sizes as Calculate, or the slots would not add up to the total.
AxisSizes LinearLayoutGroup::ChildSizes(const RectTransform& child, int axis) const {
    AxisSizes sizes;
    if (Controls(axis)) {
        sizes = LayoutSizes::Of(child, axis);
    } else {
        sizes.min = sizes.preferred = child.Size()[axis];
    }
    // Forced expansion gives a weight of at least 1; a larger one is kept.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

AxisSizes LinearLayoutGroup::Calculate(int axis) const {
    const float padding = PaddingAlong(axis);
    // True for the axis that crosses the line: width in a column, height in a row.
    const bool across = vertical_ != (axis == 1);
    AxisSizes total{padding, padding, 0};
    const auto children = Children();
    for (const RectTransform* child : children) {
        AxisSizes c = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, c.min + padding);
            total.preferred = std::max(total.preferred, c.preferred + padding);
            total.flexible = std::max(total.flexible, c.flexible);
        } else {
            total.min += c.min + spacing_;
            total.preferred += c.preferred + spacing_;
            total.flexible += c.flexible;
        }
    }
    if (!across && !children.empty()) {
        // The loop added spacing after each child, so one is taken back: three children 10 apart
        // need 20, not 30.
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void LinearLayoutGroup::Arrange(int axis) {
    RectTransform* self = Self();
    if (!self) return;
    const float size = self->Size()[axis];
    const bool across = vertical_ != (axis == 1);
    const auto children = Children();
    if (across) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            AxisSizes c = ChildSizes(*child, axis);
            // A child without flexibility stops at its preferred size. With size 200, inner 180
            // and preferred 50 it gets 50, or 180 when flexible.
            const float space = std::clamp(inner, c.min, c.flexible > 0 ? size : c.preferred);
            const float start = StartOffset(axis, space);
            if (Controls(axis)) {
                Place(*child, axis, start, space);
            } else {
                // The child keeps its own size and is aligned within its slot.
                Place(*child, axis, start + (space - child->Size()[axis]) * AlignmentOn(axis));
            }
        }
        return;
    }
    const AxisSizes total = Calculate(axis);
    float position = axis == 0 ? Padding().left : Padding().top;
    float flexibleShare = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            // The total already holds the padding, which StartOffset adds again, so it is taken
            // out first.
            position = StartOffset(axis, total.preferred - PaddingAlong(axis));
        } else {
            flexibleShare = surplus / total.flexible;
        }
    }
    float lerp = 0;
    // How far the group is between its minimum and preferred totals: 150 between 100 and 200 gives
    // 0.5, putting each child halfway. Equal totals would divide by zero.
    if (total.min != total.preferred)
        lerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        AxisSizes c = ChildSizes(*child, axis);
        // Space beyond the preferred total goes by weight: a surplus of 60 over weights 1 and 2
        // adds 20 and 40.
        float childSize = c.min + (c.preferred - c.min) * lerp + c.flexible * flexibleShare;
        if (Controls(axis)) {
            Place(*child, axis, position, childSize);
        } else {
            Place(*child, axis, position + (childSize - child->Size()[axis]) * AlignmentOn(axis));
        }
        // Advances by the slot, not the child's own size, so uncontrolled children stay in step
        // with the total.
        position += childSize + spacing_;
    }
}

}  // namespace engine
