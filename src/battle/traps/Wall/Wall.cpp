// Wall: the push-out on building, the three looks by hit points and the shake towards a strike.
#include "battle/traps/Wall/Wall.h"

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/TrapRenderEntity.h"
#include "battle/world/ControlEntity.h"
#include "battle/world/Controller/MonsterBodyController.h"
#include "battle/world/Monster.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace {

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// Looks for the Monster on the collider's own object. Colliders of anything else give null, which
// PushMonsters skips.
Monster* MonsterOf(const engine::Collider* collider) {
    engine::Object* object = collider != nullptr ? collider->Owner() : nullptr;
    return object != nullptr ? object->GetComponent<Monster>() : nullptr;
}

// The one measure of "where" for both the shake side and the push side: the body's x when there is
// a body, else the unit's.
float BodyX(const Unit& unit) {
    const engine::Transform* at = unit.body();
    return at != nullptr ? at->Position().x : unit.position().x;
}

}  // namespace

// The push list, the tween and the shake's end and rest position start at their defaults. The
// copied look state does no harm, as Activate forces the full look.
Wall::Wall(const Wall& other)
    : Trap(other), col2D(other.col2D), layermask(other.layermask), _hpState(other._hpState) {}

void Wall::Init(const std::string& unitId) {
    Trap::Init(unitId);
}

void Wall::Fin() {
    Trap::Fin();
}

void Wall::OnDestroy() {
    // The tween would otherwise outlive the wall it moves.
    _shakeTween.Kill(true);
    Trap::OnDestroy();
}

// A destroyed wall neither shakes nor changes its look. Otherwise the ratio is read after the base
// has taken the hit points off. A fall from 0.6 to 0.5 turns the look to Half with the crack
// sound; a next fall to 0.45 asks for Half again and, not being forced, changes and plays nothing.
bool Wall::TakeDamage(GD::DamagableData affect) {
    if (Trap::TakeDamage(affect)) return true;
    Shake(affect);
    ChangeSkin(data.HpRatio(), false);
    return false;
}

void Wall::Activate(const TrapData& trapData, glm::vec3 pos) {
    Trap::Activate(trapData, pos);
    PushMonsters();
    // Forced, because _hpState may already be FUll, as on a new wall, and an unforced call would
    // return before setting the attachment.
    ChnageHPState(HPState::FUll, true);

    // A wall taken again from its pool still holds the tween of its last life: end it (back at
    // rest) so only the new one is ever driven.
    _shakeTween.Kill(true);
    engine::Object* shaken = ShakeObject();
    // Read only after the old tween was ended: taken in the middle of a shake, the rest position
    // would be off and each later shake would be placed around it.
    _shakeBase = shaken->Tf().LocalPosition();
    _shakeEnd = glm::vec3(kShakeStrength, 0.0f, 0.0f);
    engine::Ref<engine::Object> target(shaken);
    engine::Ref<Wall> self(this);
    // The tween gives offsets around zero; the wall places them around its rest position and on
    // the side of the last strike.
    _shakeTween = engine::Tween::Shake([] { return glm::vec3(0.0f); },
                                       [target, self](glm::vec3 offset) {
                                           engine::Object* object = target.Get();
                                           const Wall* wall = self.Get();
                                           if (object == nullptr || wall == nullptr) return;
                                           // Read at each update, so Shake only has to set
                                           // _shakeEnd and restart the same tween. An offset of
                                           // 0.1 in x stays 0.1 after a strike from the right and
                                           // becomes -0.1 after one from the left; the factor
                                           // turns the other components as well.
                                           const float side = wall->_shakeEnd.x < 0.0f ? -1.0f : 1.0f;
                                           object->Tf().SetLocalPosition(wall->_shakeBase + offset * side);
                                       },
                                       glm::vec3(kShakeStrength, 0.0f, 0.0f), kShakeDuration, kShakeVibrato,
                                       kShakeRandomness, true)
                      .SetEase(engine::Ease::OutBack)
                      .SetAutoKill(false)
                      .SetTarget(shaken);
    // The tween waits for the first strike, when Shake restarts it. With auto-kill off it outlives
    // each run, so one tween serves every strike of this activation.
    _shakeTween.Pause();
}

void Wall::DeActivate() {
    Trap::DeActivate();
}

void Wall::Merge() {
    Trap::Merge();
    ChangeSkin(data.HpRatio(), true);
}

// The state is stored and the crack sound played even when there is no renderer to show the look.
// A forced call repeats both for the state already shown.
void Wall::ChnageHPState(HPState state, bool force) {
    if (state == _hpState && !force) return;
    _hpState = state;
    const char* attachment = kLookFull;
    if (state == HPState::Half) attachment = kLookHalf;
    if (state == HPState::HalfHalf) attachment = kLookHalfHalf;
    TrapRenderEntity* drawing = render.Get();
    if (SkeletonAnimRenderer* renderer = drawing != nullptr ? drawing->skeletonAnimRenderer.Get() : nullptr)
        renderer->ChangeAttatchment(kLookSlot, attachment);
    if (state != HPState::FUll) PlaySfx(kCrackSfx);
}

void Wall::ChangeSkin(float hpRatio, bool force) {
    if (hpRatio >= 1.0f) {
        ChnageHPState(HPState::FUll, force);
    } else if (hpRatio > 0.25f && hpRatio <= 0.5f) {
        ChnageHPState(HPState::Half, force);
    } else if (hpRatio <= 0.25f) {
        ChnageHPState(HPState::HalfHalf, force);
    }
}

// An attacker that is gone, or one at exactly the wall's x, counts as being on the left. The side
// is set before the restart because the tween's setter reads it.
void Wall::Shake(const GD::DamagableData& affect) {
    const engine::Object* attacker = affect.attacker.Get();
    const bool fromRight = attacker != nullptr && attacker->Tf().Position().x > BodyX(*this);
    _shakeEnd = glm::vec3(fromRight ? kShakeStrength : -kShakeStrength, 0.0f, 0.0f);
    _shakeTween.Restart();
}

void Wall::PushMonsters() {
    const engine::BoxCollider* area = col2D.Get();
    if (area == nullptr) return;
    hits = engine::Physics::OverlapColliderAll(*area, layermask, false);
    const float wallX = BodyX(*this);
    for (engine::Collider* hit : hits) {
        Monster* monster = MonsterOf(hit);
        if (monster == nullptr) continue;
        const ControlEntity* control = monster->control.Get();
        // Started before the position is changed, so the routine is already under way when the
        // body is moved.
        if (MonsterBodyController* bodyCon = control != nullptr ? control->bodyCon.Get() : nullptr)
            bodyCon->StartRoutine(bodyCon->DisableCollisionsNextFrame());
        // With the wall at x = 5, a monster at 5.1 goes to 5.9, and one at exactly 5 counts as
        // left and goes to 4.2.
        const float side = BodyX(*monster) > wallX ? 1.0f : -1.0f;
        engine::Transform& at = monster->Owner()->Tf();
        at.SetPosition(at.Position() + glm::vec3(side * kPushDistance, 0.0f, 0.0f));
    }
    // The list holds plain pointers, which must not be kept beyond this call: the colliders may be
    // destroyed later.
    hits.clear();
}

// Falls back to the wall's own object, since Activate uses the result without a null check.
engine::Object* Wall::ShakeObject() const {
    const TrapRenderEntity* drawing = render.Get();
    const SkeletonAnimRenderer* renderer = drawing != nullptr ? drawing->skeletonAnimRenderer.Get() : nullptr;
    return renderer != nullptr ? renderer->Owner() : Owner();
}
