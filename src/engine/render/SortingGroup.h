// SortingGroup: makes every renderer below its object sort as one unit at the group's layer and
// order (a monster made of several parts stays in one piece between other monsters); inside the
// group the renderers sort by their own layer and order, then hierarchy order.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/SortingLayerRef.h"

namespace engine {

class SortingGroup : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayer_.Name(); }
    void SetSortingLayerName(std::string name) { sortingLayer_.SetName(std::move(name)); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    int SortingLayerIndex() const { return sortingLayer_.Index(); }

private:
    SortingLayerRef sortingLayer_;
    int sortingOrder_ = 0;
};

}  // namespace engine
