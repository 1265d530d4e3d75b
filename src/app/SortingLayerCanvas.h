// SortingLayerCanvas: sorting values applied to the canvas of its object; the base of the UI
// canvases, screens and popups.
#pragma once

#include "app/SortingLayerBase.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}

class SortingLayerCanvas : public SortingLayerBase {
public:
    // Kept with the template; taken from the object when missing.
    engine::Ref<engine::Canvas> canvas;

    // Set-up for a template builder: the object's canvas (one is added when there is none), sorting
    // on its own.
    void OnValidate() override;
    void RefreshComponents() override;
};
