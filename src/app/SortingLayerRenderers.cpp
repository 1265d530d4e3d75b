// Sorting values on a set of renderers.
#include "app/SortingLayerRenderers.h"

#include "app/SortingLayerEx.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

void SortingLayerRenderers::CollectComponents() {
    // Emptied first so that a repeated Reset does not list a renderer twice.
    renderers.clear();
    for (engine::Renderer* each : GetComponentsInChildren<engine::Renderer>(true))
        renderers.emplace_back(each);
}

void SortingLayerRenderers::RefreshComponents() {
    // Summed once, since each call walks the parent chain: own order 2 under a parent's 10 gives
    // 12.
    const int order = sortingOrder();
    for (const engine::Ref<engine::Renderer>& each : renderers) {
        SortingLayerEx::SetSortingVal(each.Get(), _sortingLayerName, order);
    }
}
