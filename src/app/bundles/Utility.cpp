// Platform folder names of bundles.
#include "app/bundles/Utility.h"

namespace AssetBundles {

// Maps a player platform to the folder name of its bundles, with nullopt for a platform that has
// none; the mixed letter case is part of the names.
std::optional<std::string> Utility::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::OSXPlayer:
            return "OSX";
        case RuntimePlatform::WindowsPlayer:
            return "Windows";
        case RuntimePlatform::IPhonePlayer:
            return "ios";
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::LinuxPlayer:
            return "linux";
        case RuntimePlatform::WebGLPlayer:
            return std::nullopt;
    }
    // Reached by a value outside the enumerators, which a cast can produce.
    return std::nullopt;
}

}  // namespace AssetBundles
