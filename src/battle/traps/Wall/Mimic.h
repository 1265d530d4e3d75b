// Mimic: the trap that swallows the nearest monster of its zone, chews it for the row's time and
// spits it out hurt and flying; a chew cut short hurts by the share chewed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "battle/traps/Trap.h"
#include "battle/traps/TrapAI/State.h"
#include "engine/core/Ref.h"

class Monster;

class Mimic : public Trap {
public:
    // Logged when the monster is spat out other than at the end of a full chew.
    static constexpr const char* kSpitWarning = "Mimic SpitOut But cur State is Not Action 02";
    // The throw of a spat monster: seconds, and its velocity (x away on the facing side).
    static constexpr float kSpitDuration = 0.5f;
    static constexpr glm::vec2 kSpitForce{2.0f, 8.0f};

    float _chewingTime = 0.0f;            // seconds chewed
    engine::Ref<Monster> chewingMonster;  // the swallowed monster, or none

    Mimic() = default;
    // A copy chews nothing.
    Mimic(const Mimic& other) : Trap(other) {}

    // Seconds of a full chew: the row's skill_opt1 (0 without a row).
    float _chewingDelay() const;

    // The base, the counter full, forced idle.
    void Activate(const TrapData& trapData, glm::vec3 pos) override;
    // Spits out a monster being chewed, then the base.
    void DeActivate() override;
    void SetAIState() override;
    // The swallow of the attack animation.
    void attack_hit_01() override { OnSwallow(); }
    // The spit of the action_02 animation.
    void disgorge_act_01() { SpitOut(); }
    bool ReceiveMessage(std::string_view eventName) override;

    // The counter full and a monster in the zone: LookTarget, then Attack.
    void CheckAction();
    // Turns towards the zone's nearest monster when it stands on the other side.
    void LookTarget();
    void Attack();
    // Hides the zone's nearest monster inside the mimic and spends one use.
    void OnSwallow();
    // Shows the chewed monster again, hurt by the share chewed and thrown away from the mimic.
    void SpitOut();

private:
    // The trap row's animation name for the state; empty without a row.
    std::string AnimName(TrapAI::State state) const;
    void Play(TrapAI::State state, bool isLoop, std::function<void()> onComplete = nullptr);
    void Go(TrapAI::State state, bool force);
};
