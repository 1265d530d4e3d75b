// World renderers' sorting values.
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine {

void Renderer::SetSorting(std::string layerName, int order) {
    sortingLayer_.SetName(std::move(layerName));
    sortingOrder_ = order;
}

}  // namespace engine
