// Component classes, classified once.
#include "engine/render/ComponentKinds.h"

#include <typeindex>
#include <unordered_map>

#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEffect.h"

namespace engine {

// Looks up a component's class in a table of bit masks and fills the entry by a series of casts
// the first time that class is seen. Casts also succeed for derived classes, so one mask can carry
// several bits. The table is shared and has no lock.
uint32_t ComponentKinds::Of(const Component& component) {
    static std::unordered_map<std::type_index, uint32_t> kinds;
    // typeid on the reference gives the object's actual class. The added flag, not a zero mask,
    // marks a new class, so classes with no bits are cached as well.
    auto [it, added] = kinds.try_emplace(std::type_index(typeid(component)), 0u);
    if (added) {
        uint32_t k = 0;
        if (dynamic_cast<const Canvas*>(&component)) k |= kCanvas;
        if (dynamic_cast<const RectTransform*>(&component)) k |= kRectTransform;
        if (dynamic_cast<const CanvasGroup*>(&component)) k |= kCanvasGroup;
        if (dynamic_cast<const SortingGroup*>(&component)) k |= kSortingGroup;
        if (dynamic_cast<const Graphic*>(&component)) k |= kGraphic;
        if (dynamic_cast<const Renderer*>(&component)) k |= kRenderer;
        if (dynamic_cast<const RectMask*>(&component)) k |= kRectMask;
        if (dynamic_cast<const UiEffect*>(&component)) k |= kUiEffect;
        it->second = k;
    }
    return it->second;
}

}  // namespace engine
