// Queued loads of built-in resources.
#include "app/loader/ResLoadingInfo.h"

#include "app/loader/ResourceLoader.h"

// Defers the read to an AssetRequest, whose lambda keeps its own copy of the path because it runs
// on a later frame.
void ResLoadingInfo::StartLoading() {
    const std::string path = name_;
    request = AssetRequest::Start([path] { return ResourceLoader::LoadResource(path); });
}
