// SortingLayerBase: the sorting layer and order of anything that draws (a canvas, a renderer, the
// renderers below an object, a sorting group). The order it applies is its own plus the own orders
// of all its sorting ancestors, so nested drawing keeps its place inside its container.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SortingLayerBase : public engine::Component {
public:
    static constexpr const char* DEFAULT_SORTINGLAYER = "Default";
    static constexpr const char* DEFAULT_UI_SORTINGLAYER = "UI_0";

    // The nearest sorting component on the parent object or above; empty at the top of a chain.
    // Kept with the template (copies point into the copy) and filled when missing.
    engine::Ref<SortingLayerBase> parent;

    const std::string& sortingLayerName() const { return _sortingLayerName; }
    // The sum of the own orders of all ancestors along the parent links (0 without a parent).
    int sortingParentOrder() const;
    // The order applied: sortingParentOrder() + the own order.
    int sortingOrder() const { return sortingParentOrder() + _sortingOrder; }
    // The own order, relative to the parent chain.
    int ownSortingOrder() const { return _sortingOrder; }

    // Set-up for a template builder, called once the object's children exist: parent link,
    // collected components, and the parent's layer (else "UI_0").
    virtual void Reset();
    // A template builder's check: links and applies the values.
    virtual void OnValidate();
    // First enable, before the component's first frame: links and applies the values.
    void OnStart() override;
    // Fills the parent link when it is empty and the object has a parent.
    virtual void SetMandatory();
    // Gathers what the component drives (only SortingLayerRenderers gathers anything).
    virtual void CollectComponents() {}
    // Applies the layer and the effective order to what the component drives.
    virtual void RefreshComponents() {}
    // Takes a non-empty name and a given order, then applies both.
    virtual void SetSortingVal(const std::string& sortingLayerName,
                               std::optional<int> sortingOrder = std::nullopt);
    // SetSortingVal(name) here and, with includeChild, on every sorting component of this object
    // and its descendants, inactive ones included (this one among them). Orders are kept.
    virtual void SetSortingLayer(const std::string& sortingLayerName, bool includeChild);

    // The layer one above this component's layer.
    std::string GetNextSortingLayerName() const;
    // The layer `offset` places from the base in the current list, clamped to it; a name that is
    // no layer gives the first layer ("Default").
    static std::string GetSortingLayerName(const std::string& baseSortingLayerName, int offset);

protected:
    std::string _sortingLayerName = DEFAULT_SORTINGLAYER;
    int _sortingOrder = 0;
};
