// GlobalData: the static facade over the developer flags asset.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/tables/ScriptableGlobalData.h"

class GlobalData {
public:
    static constexpr const char* DataPath = "GlobalData/GlobalData";
    static_assert(std::string_view(DataPath) == ScriptableGlobalData::kResourcePath);

    // The flags asset, loaded from DataPath on first use; null while it is missing (logged).
    static ScriptableGlobalData* Data() { return ScriptableGlobalData::In(); }

    // The application's version code; 0 while the asset is missing.
    static int32_t BundleVersionCode() { return ScriptableGlobalData::InOrDefault().BundleVersionCode; }
    static void SetBundleVersionCode(int32_t value) {
        if (ScriptableGlobalData* data = Data()) data->BundleVersionCode = value;
    }
};
