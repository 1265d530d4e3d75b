// AdjustDragThreshold: dpi to drag pixels.
#include "ui/behaviour/AdjustDragThreshold.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/PointerEventSystem.h"

// Converts a screen density into a whole number of pixels and sets it as the event system's drag
// threshold. This runs at creation when runOnAwake is set, and on any direct call with a dpi.
void AdjustDragThreshold::OnCreate() {
    // Looked up before the update below, which gives up with a warning on null.
    if (eventSystem == nullptr) eventSystem = engine::PointerEventSystem::Current();
    if (runOnAwake) UpdatePixelDrag(engine::Screen::Current().Dpi());
}

// At 320 dpi: 320 / 100 * 5 = 16 pixels.
void AdjustDragThreshold::UpdatePixelDrag(float screenDpi) {
    if (eventSystem == nullptr) {
        engine::Log::Warning(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to "
            "the "
            "script");
        return;
    }
    // nearbyint under the default rounding mode rounds halves to even (12.5 -> 12).
    eventSystem->SetDragThreshold(
        static_cast<int>(std::nearbyint(screenDpi / kReferenceDpi * kReferenceDrag)));
}
