// BouncyBodyController: a platformer body for loose things that bounce (dropped tokens and
// keys). Unlike a walker's body it stops under one-way floors, and it bounces off walls.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/PlatformerBody.h"

class BouncyBodyController : public engine::PlatformerBody {
public:
    float bouncySensitivity = 0.8f;  // a template setting

    // The direction of `incoming` mirrored on the surface of this normal, normalised.
    static glm::vec2 GetReflectVector(glm::vec2 normal, glm::vec2 incoming);

protected:
    // Ceilings are solid platforms and both kinds of one-way platform.
    void CastRaysAbove(float& dy) override;
    // On a side hit against a "Wall", the body turns off it, keeping its sideways speed.
    void OnColliderHit() override;
};
