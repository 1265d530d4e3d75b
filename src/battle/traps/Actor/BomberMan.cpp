// BomberMan: the bomber's summon, its facing, its choice of target and its throw.
#include "battle/traps/Actor/BomberMan.h"

#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "app/ResourceMan.h"
#include "app/Velmora/PoolingSystem/PoolMan.h"
#include "app/pools/PoolFactory.h"
#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/traps/Actor/BomberManBullet.h"
#include "battle/traps/TrapKit.h"
#include "battle/world/GTimer.h"
#include "battle/world/Map/FloorFinder.h"
#include "battle/world/StageBase.h"
#include "battle/world/StageHolder.h"
#include "battle/world/StageMan.h"
#include "battle/world/UserSkillMan.h"
#include "data/tables/GameConfig.h"
#include "data/tables/UserSkillEnums.h"
#include "foundation/DelayCallbackManager.h"
#include "foundation/LogEx.h"

namespace {

// A turn about the vertical axis, given in degrees; Flip uses it with 0 and 180 only.
glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The point a bomb is aimed at: the body when the unit has one, otherwise the unit's own position.
glm::vec3 BodyOf(const Unit& unit) {
    const engine::Transform* body = unit.body();
    return body != nullptr ? body->Position() : unit.position();
}

}  // namespace

void BomberMan::OnCreate() {
    Unit::OnCreate();
    // Read once at creation, so a later change of the configured delay does not reach this bomber.
    // The attack range, by contrast, is read on each search in Process.
    _shotCooldown = GameConfig::InOrDefault().bomberAtkDelay;
}

// The skeleton is loaded before the renderer is initialised. Animation events then arrive in
// ReceiveMessage, which is how the attack clip triggers its hit and its sound.
void BomberMan::Init(const std::string& unitId) {
    _skillId = unitId;
    LoadSkeleton();
    if (SkeletonAnimRenderer* renderer = render.Get())
        renderer->Init([this](const std::string& eventName) { ReceiveMessage(eventName); });
}

void BomberMan::LoadSkeleton() {
    SkeletonAnimRenderer* renderer = render.Get();
    // A renderer that already has its skeleton data keeps it, so a repeated Init does not load it
    // again.
    if (renderer == nullptr || renderer->_skeletonDataAsset() != nullptr || skeletonDataName.empty()) return;
    if (auto skeleton = ResourceMan::In()->GetSkeletonData(kSkeletonPath, skeletonDataName))
        renderer->SetSkeletonData(std::move(skeleton), true);
}

// The bomber waits kHideOffset away along x until the delayed summon moves it to _home. Its height
// is already the final one, so the floor and the facing can be worked out straight away.
void BomberMan::Activate(glm::vec3 pos) {
    _halted = false;
    _home = pos;
    SetLocalPosition(pos + glm::vec3(kHideOffset, 0.0f, 0.0f));
    Transition(State::summon);
    CheckFacingWithFloor();
}

// Both values are read when a bomb is thrown, so a change applies from the next throw. The range
// is handed to the bomb; the search for a target uses the configured attack range instead.
void BomberMan::Set(float damage, float range) {
    _damage = damage;
    _range = range;
}

void BomberMan::Transition(State state) {
    // Once the stage has ended, a summon or an attack shuts the bomber down and leaves _state as
    // it was. Idle is exempt, so a clip that finishes late can still settle into it.
    if (state != State::idle && TrapKit::IsStageEnded()) {
        DeActivate();
        _halted = true;
        return;
    }
    SkeletonAnimRenderer* renderer = render.Get();
    switch (state) {
        case State::summon:
            // A second Activate before the delay is over replaces the pending summon instead of
            // adding another.
            CancelSummon();
            _callbackIdx = DelayCallbackManager::DelayCallback(
                kSummonDelay, DelayCallbackManager::Callback(*this, [this] {
                    // This call is being spent right now, so its index is forgotten and a later
                    // CancelSummon does not cancel by it.
                    _callbackIdx = -1;
                    if (TrapKit::IsStageEnded()) return;
                    SetLocalPosition(_home);
                    // Process works only in idle, so the bomber takes no target until the summon
                    // clip ends. With no renderer there is no clip to wait for, and idle follows
                    // at once.
                    if (SkeletonAnimRenderer* figure = render.Get())
                        figure->PlayAnimation(
                            kSummonAnim, false, [this] { Transition(State::idle); }, 1.0f);
                    else
                        Transition(State::idle);
                    if (UserSkillMan* perks = UserSkillMan::In())
                        perks->PlayActionSfx(UserSkillKind::BomberMan);
                }));
            if (_callbackIdx == -1)
                LogEx::E(Log::Battle, "BomberMan: no delayed-call manager, the bomber is never summoned");
            break;
        case State::idle:
            KillTween();
            if (renderer != nullptr) renderer->PlayAnimation(kIdleAnim, true);
            break;
        case State::attack:
            if (renderer != nullptr)
                renderer->PlayAnimation(
                    kAttackAnim, false, [this] { OnAttackEnd(); }, 1.0f);
            // The delay grows only in idle, so the attack clip's time comes on top of the
            // cooldown: with a cooldown of 2 seconds and a clip of 0.5, attacks start at least 2.5
            // seconds apart.
            _shotDelay = 0.0f;
            break;
    }
    _state.ChangeState(state);
}

// The target is chosen anew on each idle step and stays fixed during an attack. The delay also
// grows with nobody in range, so a bomber that has waited long enough attacks on the first step
// that finds a monster.
void BomberMan::Process() {
    if (_halted || _state.Current() != State::idle) return;
    StageMan* stageMan = StageMan::In();
    StageBase* stage = stageMan != nullptr ? stageMan->stage.Get() : nullptr;
    _target = stage != nullptr
                  ? stage->finder.GetNearestUnitInDistanceX(Kind::monster, position(),
                                                            GameConfig::InOrDefault().bomberAtkRange, floor)
                  : nullptr;
    CheckFacingWithTarget();
    _shotDelay += GTimer::dt();
    if (_shotDelay >= _shotCooldown && _target.Get() != nullptr) Transition(State::attack);
}

void BomberMan::CheckFacingWithFloor() {
    StageMan* stageMan = StageMan::In();
    if (const FloorFinder* floors = stageMan != nullptr ? stageMan->floorFinder.Get() : nullptr)
        floor = floors->GetFloor(position().y);
    // Odd floors face right and even ones left: floor 3 gives true, floor 2 false. Without a floor
    // finder the previous floor value is used.
    _floorDir = floor % 2 != 0;
    if (_isFacingRight != _floorDir) Flip();
}

void BomberMan::CheckFacingWithTarget() {
    const Unit* target = _target.Get();
    if (target == nullptr) {
        // With nobody to aim at, the bomber turns back to its floor's direction.
        if (_isFacingRight != _floorDir) Flip();
        return;
    }
    // A target at exactly the same x counts as being on the left.
    const bool wantRight = target->position().x - position().x > 0.0f;
    if (_isFacingRight != wantRight) Flip();
}

// Turns the figure and the flag together and always to the other side, so callers compare
// _isFacingRight with the wanted side first.
void BomberMan::Flip() {
    // At 0 the figure's own right points along +x; turned by 180 it points along -x.
    const bool atZero = (rotation() * glm::vec3(1.0f, 0.0f, 0.0f)).x > 0.0f;
    SetRotation(Yaw(atZero ? 180.0f : 0.0f));
    _isFacingRight = !_isFacingRight;
}

void BomberMan::SetDir(int32_t reqDir) {
    // 1 means right; every other value means left.
    if ((reqDir == 1) != _isFacingRight) Flip();
}

void BomberMan::KillTween() {
    _summonTween.Kill();
    _summonTween = engine::Tween();
}

void BomberMan::OnAttackEnd() {
    // Dropped so that the finished attack's target is not carried into idle; the next Process
    // searches again.
    _target = nullptr;
    Transition(State::idle);
}

// Returns whether the event was one of the two handled here. The handler set in Init ignores the
// result, so other events in a clip have no effect.
bool BomberMan::ReceiveMessage(std::string_view eventName) {
    if (eventName == "attack_hit_01") {
        attack_hit_01();
        return true;
    }
    if (eventName == "attack_sfx_01") {
        attack_sfx_01();
        return true;
    }
    return false;
}

void BomberMan::Shoot() {
    Unit* target = _target.Get();
    // The target was picked before the attack clip began and may be gone by now, and the stage may
    // have ended meanwhile; in either case nothing is taken from the pool.
    if (target == nullptr || !target->IsActivating() || _halted || TrapKit::IsStageEnded()) return;
    Bullet* taken =
        PoolFactory::GenerateBullet<>(kBulletTemplate, TrapKit::Holder(&StageHolder::bulletHolder));
    if (taken == nullptr) return;  // logged by the pool
    auto* bomb = dynamic_cast<BomberManBullet*>(taken);
    if (bomb == nullptr) {
        LogEx::E(Log::Battle, "BomberMan: the template {0} is no bomber's bomb", kBulletTemplate);
        Velmora::PoolingSystem::PoolMan::In()->Put<Bullet>(Bullet::kPoolKey, taken);  // never flew
        return;
    }
    bomb->Init(kBulletRow);
    Bullet::BulletAffectData affect;
    affect.target = target;
    affect.attacker = this;
    affect.damage = _damage;
    affect.lv = 0;
    bomb->Activate(affect, position(), BodyOf(*target), Bullet::Dir::left);
    bomb->SetRange(_range);
}

// An index of -1 means that no summon is pending; the first Activate already comes through here in
// that state.
void BomberMan::CancelSummon() {
    DelayCallbackManager::CancelDelayCallback(_callbackIdx);
    _callbackIdx = -1;
}

// Does not set _halted: Transition and OnUpdate do that themselves after the call, and Activate
// clears it for the next use.
void BomberMan::DeActivate() {
    CancelSummon();
    KillTween();
    if (SkeletonAnimRenderer* renderer = render.Get()) renderer->Fin();
}

void BomberMan::Fin() {
    // The pending summon captures this object, so it is cancelled before the base class finishes
    // the unit.
    DeActivate();
    Unit::Fin();
}

void BomberMan::OnUpdate() {
    // Catches a stage that ends while the bomber idles, where no transition would notice it.
    // _halted makes the shutdown run once and also stops Process.
    if (_halted || !TrapKit::IsStageEnded()) return;
    DeActivate();
    _halted = true;
}
