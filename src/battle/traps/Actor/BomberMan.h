// BomberMan: the bomber perk's unit, a figure in the treasure room that throws bombs at the
// nearest monster on its floor. Made once from the template "BomberMan" under the room's bomber
// holder; later levels of the perk only change its numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "app/skeleton/SkeletonAnimRenderer.h"
#include "battle/world/Unit.h"
#include "engine/core/Ref.h"
#include "engine/physics/StateMachine.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"

class BomberMan : public Unit {
public:
    static constexpr const char* TEMPLATE = "BomberMan";
    // The bomb: its template in the "Bullet" pool and its projectile row.
    static constexpr const char* kBulletTemplate = "BomberManBullet";
    static constexpr const char* kBulletRow = "BomberManBullet";
    // Where the figure's skeleton data is loaded from.
    static constexpr const char* kSkeletonPath = "Skeletons";
    static constexpr const char* kSummonAnim = "summon";
    static constexpr const char* kIdleAnim = "idle";
    static constexpr const char* kAttackAnim = "attack";
    // Seconds out of sight before the figure steps in.
    static constexpr float kSummonDelay = 1.0f;
    // Units to the right of its place where it waits for the summon, out of sight.
    static constexpr float kHideOffset = 10000.0f;

    enum class State : int32_t { summon = 0, idle = 1, attack = 2 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, summon, idle, attack)

    engine::StateMachine<State> _state{State::summon};
    engine::Ref<SkeletonAnimRenderer> render;
    std::string skeletonDataName = "actor_bomberman";  // loaded on Init when the figure has none
    float _damage = 0.0f;        // user-skill damage of a bomb (percent of a monster's MaxHp)
    float _range = 0.0f;         // blast radius in units
    float _shotCooldown = 0.0f;  // seconds between throws (the game configuration's, at creation)
    float _shotDelay = 0.0f;     // seconds since the last throw
    engine::Ref<Unit> _target;
    bool _isFacingRight = true;
    engine::Tween _summonTween;  // a running summon tween, killed on idle and DeActivate
    std::string bulletId;        // not read
    bool _floorDir = true;       // true on odd floors, where the figure faces right
    int32_t _callbackIdx = -1;   // the pending summon, -1 when none
    std::string _skillId;

    BomberMan() { kind = Kind::skillUnit; }
    // A copy (a template instance) keeps its parts and numbers, not a running summon or throw.
    BomberMan(const BomberMan& other)
        : Unit(other),
          render(other.render),
          skeletonDataName(other.skeletonDataName),
          _damage(other._damage),
          _range(other._range),
          _shotCooldown(other._shotCooldown),
          bulletId(other.bulletId) {}

    bool isShotReady() const { return _shotCooldown <= _shotDelay; }
    State state() const { return _state.Current(); }

    // The unit's creation step, then the throw cool-down from the game configuration.
    void OnCreate() override;
    // Keeps the skill id and starts the figure, its animation events sent to ReceiveMessage.
    void Init(const std::string& unitId) override;
    bool IsFacingRight() const override { return _isFacingRight; }
    bool IsActivating() const override { return IsActiveAndEnabled(); }

    // Hidden to the right of pos (its place in the holder), then summoned there; it faces the way
    // of its floor.
    virtual void Activate(glm::vec3 pos);
    // Damage of a bomb and its blast radius in units.
    virtual void Set(float damage, float range);
    // The state's action, then the state is recorded. Once the stage has ended the figure no
    // longer steps in or throws.
    void Transition(State state);
    // In idle only: the nearest monster on its floor in reach becomes the target, the figure
    // turns to it, and a throw starts once the wait is over with a target.
    void Process() override;

    // The floor from the figure's height; it faces right on odd floors and left on even ones.
    void CheckFacingWithFloor();
    // No target: the floor's way; else right when the target is strictly to the right, else left.
    void CheckFacingWithTarget();
    void LookTarget() { CheckFacingWithTarget(); }
    // Turns about the vertical axis: 180 degrees from 0, else back to 0.
    void Flip();
    // Faces reqDir (-1 left, 1 right).
    void SetDir(int32_t reqDir);
    void KillTween();
    void OnAttackEnd();

    // An animation event by name: "attack_hit_01" throws, "attack_sfx_01" does nothing; others are
    // ignored. True when a handler took it.
    bool ReceiveMessage(std::string_view eventName);
    void attack_hit_01() { Shoot(); }
    void attack_sfx_01() {}
    // A bomb at the target, when it is still activating.
    void Shoot();

    // The summon call cancelled, the tween killed, the figure finished.
    void DeActivate();
    void Fin() override;

    // The stage's end cancels a pending summon and the figure's events at once.
    void OnUpdate() override;

private:
    void CancelSummon();
    void LoadSkeleton();

    glm::vec3 _home{0.0f};  // its place in the holder
    bool _halted = false;   // stopped because the stage ended
};
