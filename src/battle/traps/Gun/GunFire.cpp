// GunFire: the gun traps' shot, animation names, aiming and effects.
#include "battle/traps/Gun/GunFire.h"

#include <cmath>

#include "app/effects/ParticleFx.h"
#include "app/sound/SoundMan.h"
#include "battle/traps/Bullet/Bullet.h"
#include "battle/traps/Trap.h"
#include "battle/traps/TrapKit.h"
#include "engine/core/Object.h"

namespace GunFire {

namespace {

// Stateless helpers for firing, aiming and effects. Angles are passed around in degrees:
// DirectionAngle returns them and AboutDepth turns them into the rotation PlayFx gives an effect.
// Missing data is tolerated, giving an empty animation name or no sound.
constexpr float kRadToDeg = 57.29578f;

}  // namespace

Bullet* Shoot(Trap& trap, Unit* target, const engine::Object* muzzle, int32_t lv) {
    return TrapKit::Shoot(trap, target, muzzle, lv, Bullet::Dir::left);
}

std::string AnimName(const Trap& trap, TrapAI::State state) {
    const Tables::TrapAnim::Data* row = trap.data.tblAnim();
    if (row == nullptr) return {};
    switch (state) {
        case TrapAI::State::idle:
            return row->idle;
        case TrapAI::State::attack:
            return row->attack;
        case TrapAI::State::stun:
            return row->stun;
        case TrapAI::State::stop:
            return row->stop;
        // Other states get the same empty name as a missing row, so callers can treat both cases
        // alike.
        default:
            return {};
    }
}

float DirectionAngle(glm::vec3 from, glm::vec3 to) {
    // From (0, 0), a point at (1, 1) gives 45 degrees and one at (-1, 0) gives 180; identical
    // points give 0.
    return std::atan2(to.y - from.y, to.x - from.x) * kRadToDeg;
}

glm::quat AboutDepth(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 AimPoint(const Unit& unit) {
    const engine::Transform* body = unit.body();
    // A unit without a body transform is aimed at by its own position.
    return body != nullptr ? body->Position() : unit.position();
}

void PlayFx(const std::string& fxId, glm::vec3 pos, float angle) {
    if (ParticleFx* fx = TrapKit::PlayFx(fxId, pos)) fx->SetRotation(AboutDepth(angle));
}

void PlaySfx(const std::string& soundId) {
    if (soundId.empty()) return;
    if (SoundMan* sound = SoundMan::In()) sound->PlaySfx(soundId, 0, false);
}

}  // namespace GunFire
