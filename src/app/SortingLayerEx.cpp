// Setting a renderer's sorting values.
#include "app/SortingLayerEx.h"

#include "engine/render/Renderer.h"

void SortingLayerEx::SetSortingVal(engine::Renderer* renderer, const std::string& sortingLayerName,
                                   int sortingOrder) {
    // SortingLayerRenderer and SortingLayerRenderers pass their links unchecked, so a missing
    // renderer ends here.
    if (renderer == nullptr) return;
    renderer->SetSorting(sortingLayerName, sortingOrder);
}
