// The catalogue builder.
#include "platform/store/ProductCatalog.h"

#include "engine/base/Log.h"

namespace platform {

// Collects product definitions in the order they are added, with non-empty, unique ids; Find scans
// them and is also what AddProduct uses to refuse a repeat.
bool ProductCatalog::AddProduct(std::string id, ProductType type, std::vector<StoreId> storeIds) {
    if (id.empty()) {
        engine::Log::Warning("store catalogue: a product without an id is left out");
        return false;
    }
    if (Find(id)) {
        engine::Log::Warning("store catalogue: product " + id + " is already in the catalogue");
        return false;
    }
    ProductDefinition definition;
    definition.id = std::move(id);
    definition.type = type;
    definition.storeIds = std::move(storeIds);
    products_.push_back(std::move(definition));
    return true;
}

// The pointer goes into the vector, so a later AddProduct may invalidate it.
const ProductDefinition* ProductCatalog::Find(const std::string& id) const {
    for (const ProductDefinition& definition : products_) {
        if (definition.id == id) return &definition;
    }
    return nullptr;
}

}  // namespace platform
