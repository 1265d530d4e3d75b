// LayoutSizes: the minimum, preferred and flexible sizes of an element along an axis, as layout
// groups and size fitters read them: a layout element's values first, then a layout group's
// (computed from its children), then what the element's graphic asks for (a label's text, an
// image's native size), and otherwise the element's current size.
#pragma once

namespace engine {

class Object;
class RectTransform;

struct AxisSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutSizes {
public:
    static AxisSizes Of(const RectTransform& element, int axis);
    // Active children with a rectangle that take part in layout, in sibling order.
    static bool TakesPart(const Object& child);
};

}  // namespace engine
