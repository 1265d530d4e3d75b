// SortKey: where a draw (and a hit-test target) falls in the frame: the camera pass, the render
// queue of a world renderer's material, the sorting layer's index and the order in the layer, the
// place of its unit (a canvas, a sorting group or a lone renderer) in the hierarchy, then its place
// inside that unit.
#pragma once

#include <cstdint>
#include <tuple>

namespace engine {

struct SortKey {
    int32_t pass = 0;      // cameras in depth order, then screen-overlay canvases
    int32_t layer = 0;     // sorting layer index
    int32_t order = 0;     // order in layer
    uint32_t unit = 0;     // hierarchy order of the canvas, sorting group or renderer
    int32_t subLayer = 0;  // inside a sorting group: the renderer's own layer and order
    int32_t subOrder = 0;
    // Compared right after the pass; last here so the short forms above keep their meaning.
    int32_t queue = 3000;

    friend bool operator<(const SortKey& a, const SortKey& b) {
        return std::tie(a.pass, a.queue, a.layer, a.order, a.unit, a.subLayer, a.subOrder) <
               std::tie(b.pass, b.queue, b.layer, b.order, b.unit, b.subLayer, b.subOrder);
    }
    friend bool operator==(const SortKey& a, const SortKey& b) = default;
};

}  // namespace engine
