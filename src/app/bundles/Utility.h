// AssetBundles::Utility: the folder name of each player platform's bundles.
#pragma once

#include <optional>
#include <string>

namespace AssetBundles {

enum class RuntimePlatform { OSXPlayer, WindowsPlayer, IPhonePlayer, Android, LinuxPlayer, WebGLPlayer };

class Utility {
public:
    // "OSX", "Windows", "ios", "android", and "linux" for the Linux player this game runs as;
    // nullopt for the others.
    static std::optional<std::string> GetPlatformForAssetBundles(RuntimePlatform platform);
    // The platform this build runs on.
    static RuntimePlatform CurrentPlatform() { return RuntimePlatform::LinuxPlayer; }
    static std::optional<std::string> GetPlatformName() {
        return GetPlatformForAssetBundles(CurrentPlatform());
    }
};

}  // namespace AssetBundles
