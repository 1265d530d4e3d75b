// RawImageParallax: scrolls a raw image's texture vertically without end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
}

class RawImageParallax : public engine::Component {
public:
    engine::Ref<engine::RawImage> rawImage;
    float speed = 0.1f;  // UV units per second of game time

    void OnUpdate() override;

private:
    float y_ = 0.0f;
};
