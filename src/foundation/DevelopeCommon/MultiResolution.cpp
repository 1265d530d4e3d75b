// The camera letterbox.
#include "foundation/DevelopeCommon/MultiResolution.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace DevelopeCommon {

// Divides the screen's aspect ratio by the wanted one and shrinks the camera's viewport to a
// centred part of the screen, once, on creation.
void MultiResolution::OnCreate() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (camera == nullptr || heightaspect == 0.0f || widthaspect == 0.0f) return;
    const engine::Screen& screen = engine::Screen::Current();
    const float ratio = (static_cast<float>(screen.Width()) / static_cast<float>(screen.Height())) /
                        (widthaspect / heightaspect);
    // At 16:9, a 1024x768 screen gives 0.75: full width, height 0.75, starting at 0.125.
    if (ratio < 1.0f)
        camera->SetViewport({0.0f, (1.0f - ratio) / 2.0f, 1.0f, ratio});
    else
        camera->SetViewport({(1.0f - 1.0f / ratio) / 2.0f, 0.0f, 1.0f / ratio, 1.0f});
}

}  // namespace DevelopeCommon
