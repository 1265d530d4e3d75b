// Sorting values on a sorting group.
#include "app/SortingLayerSortingGroup.h"

#include "engine/core/Object.h"
#include "engine/render/SortingGroup.h"

void SortingLayerSortingGroup::SetMandatory() {
    SortingLayerBase::SetMandatory();
    sortingGroup = GetComponent<engine::SortingGroup>();
}

void SortingLayerSortingGroup::RefreshComponents() {
    engine::SortingGroup* group = sortingGroup.Get();
    // The link is filled only by SetMandatory, which must run first; unlike SortingLayerCanvas,
    // this does not look for the group itself.
    if (group == nullptr) return;
    group->SetSortingLayerName(_sortingLayerName);
    group->SetSortingOrder(sortingOrder());
}
