// ProductCatalog: the products the game sells, built by the game and handed to the store's
// initialisation: one definition per product id, with its type and its id in each store.
#pragma once

#include <string>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace platform {

class ProductCatalog {
public:
    // Adds a product. False (with a warning) for an empty id or one already added, which keeps the
    // first definition.
    bool AddProduct(std::string id, ProductType type, std::vector<StoreId> storeIds = {});

    const std::vector<ProductDefinition>& Products() const { return products_; }
    const ProductDefinition* Find(const std::string& id) const;
    bool Empty() const { return products_.empty(); }

private:
    std::vector<ProductDefinition> products_;
};

}  // namespace platform
