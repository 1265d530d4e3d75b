// AssetBundles::AssetBundleLoadAssetOperationSimulation: the asset load of the simulation mode,
// which takes the asset from the built-in resources instead of a bundle: done at once, never
// updated, progress 0.
#pragma once

#include "app/bundles/AssetBundleLoadAssetOperation.h"

namespace AssetBundles {

class AssetBundleLoadAssetOperationSimulation : public AssetBundleLoadAssetOperation {
public:
    explicit AssetBundleLoadAssetOperationSimulation(AssetPtr simulatedObject)
        : m_SimulatedObject(std::move(simulatedObject)) {}

    bool Update() override { return false; }
    bool IsDone() const override { return true; }
    // Null when the built-in resources hold no such asset (logged when it was asked for).
    AssetPtr GetAsset() const override { return m_SimulatedObject; }
    using AssetBundleLoadAssetOperation::GetAsset;

private:
    AssetPtr m_SimulatedObject;
};

}  // namespace AssetBundles
