// The drawing step.
#include "engine/render/DrawSystem.h"

#include "engine/render/FrameComposer.h"
#include "engine/render/FrameSceneBuilder.h"

namespace engine {

// Draws one frame per Draw phase: RenderNow refills the reused list_ from the scene as it stands
// and renders it, and Step alone presents the result.
void DrawSystem::Step(FramePhase phase) {
    if (phase != FramePhase::Draw || !backend_.Draws()) return;
    RenderNow(backend_);
    backend_.Present();
}

void DrawSystem::RenderNow(RenderBackend& backend) {
    FrameComposer::Compose(FrameSceneBuilder::Build(), list_);
    backend.Render(list_, clear_);
}

}  // namespace engine
