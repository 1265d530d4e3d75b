// Sorting values on a canvas.
#include "app/SortingLayerCanvas.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

void SortingLayerCanvas::OnValidate() {
    if (Owner() == nullptr) return;
    canvas = Owner()->GetOrAddComponent<engine::Canvas>();
    // A nested canvas would otherwise sort with its parent canvas and ignore these values.
    canvas->SetOverrideSorting(true);
}

void SortingLayerCanvas::RefreshComponents() {
    if (!canvas && Owner() != nullptr) canvas = Owner()->GetComponent<engine::Canvas>();
    engine::Canvas* target = canvas.Get();
    if (target == nullptr) return;
    target->SetSortingLayerName(_sortingLayerName);
    target->SetSortingOrder(sortingOrder());
}
