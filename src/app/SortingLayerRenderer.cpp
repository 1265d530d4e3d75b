// Sorting values on one renderer.
#include "app/SortingLayerRenderer.h"

#include "app/SortingLayerEx.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

void SortingLayerRenderer::SetMandatory() {
    SortingLayerBase::SetMandatory();
    // Looked up again on each call, so SetSortingVal, which calls this before RefreshComponents,
    // also reaches a renderer added later.
    render = GetComponent<engine::Renderer>();
}

void SortingLayerRenderer::RefreshComponents() {
    SortingLayerEx::SetSortingVal(render.Get(), _sortingLayerName, sortingOrder());
}
