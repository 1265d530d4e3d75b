// SortingLayerEx: the null-safe way to set a renderer's sorting layer and order together.
#pragma once

#include <string>

namespace engine {
class Renderer;
}

class SortingLayerEx {
public:
    // Sets both on the renderer; nothing when there is no renderer.
    static void SetSortingVal(engine::Renderer* renderer, const std::string& sortingLayerName,
                              int sortingOrder);
};
