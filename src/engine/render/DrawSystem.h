// DrawSystem: the frame's drawing step: the scene is walked, composed into a draw list and handed
// to the backend, which shows it. A backend that draws nothing (headless) skips all of it.
#pragma once

#include <optional>

#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class DrawSystem final : public FrameSystem {
public:
    explicit DrawSystem(RenderBackend& backend) : backend_(backend) {}

    void Step(FramePhase phase) override;
    // Walks, composes and rasterises the scene as it is now on the given backend (no showing).
    void RenderNow(RenderBackend& backend);

    void SetClearColor(Color color) { clear_ = color; }
    const Color& ClearColor() const { return clear_; }
    // The list of the last frame drawn (for tests and tools).
    const DrawList& LastList() const { return list_; }

private:
    RenderBackend& backend_;
    DrawList list_;
    Color clear_{0, 0, 0, 1};
};

}  // namespace engine
