// Wall: the trap that blocks the way. It has no attack of its own: monsters meeting it strike it or
// bump into it. It shows its damage in three looks and shakes towards the side it was struck from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

class Wall : public Trap {
public:
    // The look of the wall by its hit points.
    enum class HPState : int32_t { FUll = 0, Half = 1, HalfHalf = 2 };

    // The slot of the wall's skeleton that shows its look, and the attachment of each look.
    static constexpr const char* kLookSlot = "trap";
    static constexpr const char* kLookFull = "trap_1";
    static constexpr const char* kLookHalf = "trap_2";
    static constexpr const char* kLookHalfHalf = "trap_3";
    // Played when the wall turns to a more damaged look.
    static constexpr const char* kCrackSfx = "44000";
    // Units a monster caught under a newly built wall is moved out by.
    static constexpr float kPushDistance = 0.8f;
    // The shake: seconds, and its sideways strength in units.
    static constexpr float kShakeDuration = 0.2f;
    static constexpr float kShakeStrength = 0.15f;

    engine::Ref<engine::BoxCollider> col2D;  // the trigger box covering the wall
    engine::LayerMask layermask;             // the layers pushed out on activation
    std::vector<engine::Collider*> hits;     // filled and emptied within one push

    Wall() = default;
    // A copy makes its own shake tween when activated; it never shares the original's.
    Wall(const Wall& other);

    void Init(const std::string& unitId) override;
    void Fin() override;
    // Also ends the shake tween (completing it).
    void OnDestroy() override;
    // The base damage; when it did not destroy the wall: Shake, then the look for the Hp ratio
    // (not forced). True when the wall was destroyed.
    bool TakeDamage(GD::DamagableData affect) override;
    // The base, PushMonsters, the full look (forced), and a fresh paused shake tween of the
    // drawing (the one of an earlier activation is killed first, leaving the drawing at rest).
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    void DeActivate() override;
    // The base merge (heals to full), then the look for the Hp ratio, forced.
    void Merge() override;

    // Shows the look of the state; nothing when it is the current one unless forced. Half and
    // HalfHalf also play kCrackSfx.
    virtual void ChnageHPState(HPState state, bool force);
    // ratio >= 1: FUll; 0.25 < ratio <= 0.5: Half; ratio <= 0.25: HalfHalf; otherwise unchanged.
    virtual void ChangeSkin(float hpRatio, bool force);
    // Restarts the shake towards the attacker's side: +x when the attacker is right of the body.
    virtual void Shake(const GD::DamagableData& affect);
    // Moves every monster overlapping col2D (non-trigger colliders on layermask) out by
    // kPushDistance to the side of the wall it stands on, its body collisions off for the frame.
    virtual void PushMonsters();

    HPState hpState() const { return _hpState; }
    // The shake's end value: (+-kShakeStrength, 0, 0) by the side of the last strike.
    glm::vec3 shakeEndValue() const { return _shakeEnd; }
    const engine::Tween& shakeTween() const { return _shakeTween; }

protected:
    engine::Tween _shakeTween;
    HPState _hpState = HPState::FUll;

private:
    // The object the shake moves: the drawing when there is one, else the wall itself.
    engine::Object* ShakeObject() const;

    glm::vec3 _shakeEnd{kShakeStrength, 0.0f, 0.0f};
    glm::vec3 _shakeBase{0.0f};  // local position of the shaken object when the tween was made
};
DEEPVAULT_ENUM_NAMES(Wall::HPState, FUll, Half, HalfHalf)
