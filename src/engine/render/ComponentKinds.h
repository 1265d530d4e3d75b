// ComponentKinds: what the frame walk needs to know about a component's class (canvas, rectangle,
// group, graphic, renderer, ...), worked out once per class instead of by casts on every object of
// every frame.
#pragma once

#include <cstdint>

namespace engine {

class Component;

class ComponentKinds {
public:
    enum : uint32_t {
        kCanvas = 1u << 0,
        kRectTransform = 1u << 1,
        kCanvasGroup = 1u << 2,
        kSortingGroup = 1u << 3,
        kGraphic = 1u << 4,
        kRenderer = 1u << 5,
        kRectMask = 1u << 6,
        kUiEffect = 1u << 7,
    };
    // Main thread only.
    static uint32_t Of(const Component& component);
};

}  // namespace engine
