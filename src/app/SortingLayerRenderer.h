// SortingLayerRenderer: sorting values applied to the one renderer of its object.
#pragma once

#include "app/SortingLayerBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

class SortingLayerRenderer : public SortingLayerBase {
public:
    engine::Ref<engine::Renderer> render;

    // The parent link, then the object's own renderer (none when it has none).
    void SetMandatory() override;
    void RefreshComponents() override;
};
