// AssetBundles::AssetBundleLoadAssetOperation: an operation that ends with one asset.
#pragma once

#include "app/bundles/AssetBundleOperation.h"
#include "app/loader/Asset.h"

namespace AssetBundles {

class AssetBundleLoadAssetOperation : public AssetBundleOperation {
public:
    // The loaded asset; null until done, and after a failure.
    virtual AssetPtr GetAsset() const = 0;
    // The asset when it is a T (engine::Object for a template, TextAsset).
    template <class T>
    T* GetAsset() const {
        const AssetPtr asset = GetAsset();
        return asset ? asset->As<T>() : nullptr;
    }
};

}  // namespace AssetBundles
