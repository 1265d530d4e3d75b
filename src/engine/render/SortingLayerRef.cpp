// Cached sorting layer indices.
#include "engine/render/SortingLayerRef.h"

#include "engine/render/SortingLayers.h"

namespace engine {

// Looks the name up again only when the list's version differs from the remembered one, so
// repeated calls skip the search.
int SortingLayerRef::Index() const {
    const SortingLayers& layers = SortingLayers::Current();
    if (version_ != layers.Version()) {
        index_ = layers.IndexOf(name_);
        version_ = layers.Version();
    }
    return index_;
}

}  // namespace engine
