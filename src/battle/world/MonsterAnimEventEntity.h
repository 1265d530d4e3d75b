// MonsterAnimEventEntity: turns the events keyed into a monster's skeleton animations into hits,
// projectile launches, skill spawns, walk pulses, effects and sounds. It has the monster
// components' lifecycle.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/skeleton/BoneFollower.h"

class Monster;

class MonsterAnimEventEntity : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view kFxPrefix = "fx_";  // an event that shows the effect of its name
    static constexpr std::string_view kSfxMark = "sfx_";  // an event that plays a sound

    // Keeps effects on a named bone of the skeleton; made under this object on first use when the
    // template sets none.
    engine::Ref<engine::BoneFollower> fxBoneFollower;
    // Runs after each skill spawn (the crouch active counts them); none when unset.
    Action onSkillEvent;

    MonsterAnimEventEntity() = default;
    MonsterAnimEventEntity(const MonsterAnimEventEntity& other)
        : engine::Component(other), monster_(other.monster_) {}

    // Stores the monster; called once, when the pooled instance is made.
    virtual void Init(Monster* owner);
    // Forgets onSkillEvent.
    virtual void Fin();
    virtual void Activate() {}
    virtual void DeActivate() {}

    // The skeleton's event callback: "fx_..." shows an effect, a name holding "sfx_" plays a
    // sound, any other name runs the handler of that name below; a name without one is logged
    // once per name and does nothing.
    void OnAnimEventCall(const std::string& eventName);
    // The effect of the id at the monster's body, or at the bone its Tables::Fx row names.
    void DoFx(const std::string& eventName);
    // "die_..." plays the monster's sfxDie; other sound events play nothing.
    void DoSfx(const std::string& eventName);

    // The handlers of the event names.
    // Melee monster: the AI's melee hit. Ranged: the ready Fire active, else the monster's bullet.
    virtual void attack_hit_01();
    virtual void attack_sfx_01() {}
    // Walk on and off, only while the monster is in Move.
    virtual void move_play_01();
    virtual void move_stop_01();
    // The skill of the monster's first and second active.
    virtual void action_skill_01();
    virtual void action_skill_02();

    Monster* monster() const;

protected:
    // The calls out of the entity, one place each (battle tests watch them): the behaviour's melee
    // hit and bullet, and the sound manager.
    virtual void MeleeAttack();
    virtual void FireBullet(engine::Transform* fireTrf, const std::string& bulletTemplate);
    virtual void PlaySfx(const std::string& soundId);

private:
    void SpawnSkill(size_t activeIndex);
    engine::BoneFollower* BoneFollower();

    engine::Ref<engine::Component> monster_;  // the owning Monster
};
