// SortingLayerRenderers: sorting values applied to every renderer gathered below its object.
#pragma once

#include <vector>

#include "app/SortingLayerBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

class SortingLayerRenderers : public SortingLayerBase {
public:
    // Gathered by CollectComponents (at the template's set-up) and kept with the template.
    std::vector<engine::Ref<engine::Renderer>> renderers;

    // Every renderer of the object and its descendants, inactive ones included.
    void CollectComponents() override;
    void RefreshComponents() override;
};
