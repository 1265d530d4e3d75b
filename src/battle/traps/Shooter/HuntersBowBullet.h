// HuntersBowBullet: the hunter's bow's arrow. It flies straight on through every monster it
// touches, hurting each and knocking back those that survive, until its distance limit ends it.
#pragma once

#include <vector>

#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class HuntersBowBullet : public Bullet {
public:
    engine::Ref<engine::SpriteRenderer> render;  // the arrow's drawing
    std::vector<engine::SpritePtr> spGrades;     // one look per merge level, level 1 first
    float _knockbackPower = 0.0f;                // signed: negative pushes to the left
    bool _isRight = false;
    float _knockbackDuration = 0.0f;  // seconds

    // Call after Activate: the push along the flight's direction, its duration, and the look of
    // the shooter's merge level (kept as it was for a level without a look).
    void SetData(float power, float duration);
    // On an activating unit: damage, then the knockback when it still activates. The burst and the
    // hit sound in every case. Neither marked hit nor recycled: it flies on to the next unit.
    void Hit(Unit* colUnit) override;
};
