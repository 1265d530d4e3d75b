// MergeShotBullet: one shot of the merge-shot perk. It circles its merged trap until its container
// sends it at a monster, deals user-skill damage on its hit and may jump on to the next monster
// near it, a little weaker each time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/traps/Bullet/Bullet.h"
#include "engine/core/Ref.h"
#include "engine/text/EnumNames.h"

class MergeShotBullet : public Bullet {
public:
    static constexpr const char* BULLET_ID = "MergeShotBullet";
    // A jump reaches monsters at most this far from the shot that hit (world units).
    static constexpr float kChainDistance = 4.0f;
    // Jumps a shot of the container may make, one after the other.
    static constexpr int32_t kChainCount = 2;

    enum class State : int32_t { idle = 0, shoot = 1 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, idle, shoot)

    // The monsters already aimed at by a shot and the shots it jumped to: one list for the chain.
    using Targets = std::shared_ptr<std::vector<engine::Ref<Unit>>>;

    State state = State::idle;
    float orbitSpeed = 200.0f;  // degrees per second about orbitTarget while circling
    glm::vec3 orbitTarget{0.0f};
    // Told when the shot leaves its flight (recycled); the container counts its own shots by it.
    std::function<void(MergeShotBullet*)> onRemoved;
    std::string bulletId = BULLET_ID;

    MergeShotBullet() = default;
    // A copy (a template instance) keeps the tuning, never a chain or a listener.
    MergeShotBullet(const MergeShotBullet& other);

    void SetOrbitTarget(glm::vec3 pos) { orbitTarget = pos; }
    void SetChainCount(int32_t n) { _chainCount = n; }
    void SetTargets(Targets list) { _targets = std::move(list); }
    int32_t chainCount() const { return _chainCount; }
    const Targets& targets() const { return _targets; }

    // The base activation, then circling.
    void Activate(const BulletAffectData& affectData, glm::vec3 startPos, glm::vec3 endPoint,
                  Dir dir) override;
    // The base, back to circling, onRemoved told (once) and the chain forgotten.
    void DeActivate() override;
    // Circling: a turn about orbitTarget on the depth axis; flying: the row's move.
    void Move() override;
    // Leaves for the target, which joins the chain's list.
    void Shoot(Unit* target);
    // Damage to a live target (user-skill damage, sent straight to it), then maybe a jump, then back
    // to the pool.
    void Hit(Unit* colUnit) override;
    // The trap went away: a shot still circling goes too, one already flying flies on.
    void OnTrapRemoved();

private:
    // A new shot from this one's position at the nearest monster not aimed at yet within
    // kChainDistance, carrying this shot's damage less the configured share.
    void Chain();

    Targets _targets;
    int32_t _chainCount = 0;
};
