// Element sizes for layout.
#include "engine/ui/LayoutSizes.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Decides which children count in layout and what sizes they ask for along an axis. Of takes a
// base from an enabled layout group, else from the enabled graphics, else from the current size,
// then lets an enabled LayoutElement replace single values. A group's Calculate may call back into
// Of for its children, so sizes are gathered up the tree.
bool LayoutSizes::TakesPart(const Object& child) {
    if (!child.ActiveInHierarchy() || !child.GetComponent<RectTransform>()) return false;
    const LayoutElement* element = child.GetComponent<LayoutElement>();
    return !(element && element->Enabled() && element->IgnoreLayout());
}

AxisSizes LayoutSizes::Of(const RectTransform& element, int axis) {
    const Object& object = *element.Owner();
    AxisSizes sizes;
    bool known = false;
    if (const LayoutGroup* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        sizes = group->Calculate(axis);
        known = true;
    } else {
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->Enabled()) continue;
            if (auto preferred = graphic->PreferredSize(static_cast<RectAxis>(axis))) {
                // Several graphics on one object: the largest wish wins, and the minimum stays 0.
                sizes.preferred = std::max(sizes.preferred, *preferred);
                known = true;
            }
        }
    }
    if (!known) sizes.min = sizes.preferred = element.Size()[axis];
    if (const LayoutElement* le = object.GetComponent<LayoutElement>(); le && le->Enabled()) {
        // Each value overrides on its own; 0 counts as set, a negative one leaves the base.
        if (le->Min(axis) >= 0) sizes.min = le->Min(axis);
        if (le->Preferred(axis) >= 0) sizes.preferred = le->Preferred(axis);
        if (le->Flexible(axis) >= 0) sizes.flexible = le->Flexible(axis);
    }
    // Keeps preferred from falling below the minimum: 50 and 30 give 50 and 50.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace engine
