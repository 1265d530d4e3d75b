// Sorting layer and order with parent chains, and the next-layer rule.
#include "app/SortingLayerBase.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SortingLayers.h"

namespace {

// Longer chains than this can only come from a parent link that loops back on itself.
constexpr int kMaxChainLength = 256;

}  // namespace

int SortingLayerBase::sortingParentOrder() const {
    int sum = 0;
    int steps = 0;
    for (const SortingLayerBase* up = parent.Get(); up != nullptr && steps < kMaxChainLength;
         up = up->parent.Get(), ++steps) {
        sum += up->_sortingOrder;
    }
    return sum;
}

void SortingLayerBase::Reset() {
    SetMandatory();
    CollectComponents();
    const SortingLayerBase* up = parent.Get();
    _sortingLayerName = up != nullptr ? up->sortingLayerName() : std::string(DEFAULT_UI_SORTINGLAYER);
}

void SortingLayerBase::OnValidate() {
    SetMandatory();
    RefreshComponents();
}

void SortingLayerBase::OnStart() {
    SetMandatory();
    RefreshComponents();
}

void SortingLayerBase::SetMandatory() {
    if (parent) return;
    engine::Object* owner = Owner();
    engine::Object* up = owner != nullptr ? owner->Parent() : nullptr;
    if (up == nullptr) return;
    // Inactive ancestors count: a component set up while its screen is still hidden links too.
    parent = up->GetComponentInParent<SortingLayerBase>(true);
}

void SortingLayerBase::SetSortingVal(const std::string& sortingLayerName, std::optional<int> sortingOrder) {
    if (!sortingLayerName.empty()) _sortingLayerName = sortingLayerName;
    if (sortingOrder) _sortingOrder = *sortingOrder;
    // The link is made before the first frame too, so the order applied now is already the summed one.
    SetMandatory();
    RefreshComponents();
}

void SortingLayerBase::SetSortingLayer(const std::string& sortingLayerName, bool includeChild) {
    SetSortingVal(sortingLayerName);
    if (!includeChild || Owner() == nullptr) return;
    for (SortingLayerBase* each : Owner()->GetComponentsInChildren<SortingLayerBase>(true)) {
        each->SetSortingVal(sortingLayerName);
    }
}

std::string SortingLayerBase::GetNextSortingLayerName() const {
    return GetSortingLayerName(_sortingLayerName, 1);
}

std::string SortingLayerBase::GetSortingLayerName(const std::string& baseSortingLayerName, int offset) {
    const engine::SortingLayers& layers = engine::SortingLayers::Current();
    const int index = layers.Find(baseSortingLayerName);
    if (index < 0) return layers.NameAt(0);
    // In 64 bits, so an offset near the int range cannot wrap round before the clamp.
    const int64_t wanted = std::clamp<int64_t>(int64_t{index} + offset, 0, layers.Count() - 1);
    return layers.NameAt(static_cast<int>(wanted));
}
