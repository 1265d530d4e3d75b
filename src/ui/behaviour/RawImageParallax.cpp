// RawImageParallax: the per-frame UV step.
#include "ui/behaviour/RawImageParallax.h"

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

// Lowers the UV origin each frame, by 1.0 in ten seconds at speed 0.1, keeping the rectangle's
// size.
void RawImageParallax::OnUpdate() {
    if (!rawImage) return;
    y_ -= engine::Time::Delta() * speed;
    const engine::Rect& uv = rawImage->UvRect();
    rawImage->SetUvRect({0.0f, y_, uv.width, uv.height});
}
