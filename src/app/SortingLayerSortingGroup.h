// SortingLayerSortingGroup: sorting values applied to the sorting group of its object.
#pragma once

#include "app/SortingLayerBase.h"
#include "engine/core/Ref.h"

namespace engine {
class SortingGroup;
}

class SortingLayerSortingGroup : public SortingLayerBase {
public:
    engine::Ref<engine::SortingGroup> sortingGroup;

    // The parent link, then the object's own sorting group (none when it has none).
    void SetMandatory() override;
    void RefreshComponents() override;
};
