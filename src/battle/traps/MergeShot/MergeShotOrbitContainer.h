// MergeShotOrbitContainer: the merge-shot perk's shots circling a merged trap before they leave,
// one after another, for the monster nearest to it on screen. Pooled under
// "POOL_OBJ_MergeShotContainer"; it recycles itself when the last of its own shots is gone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/text/EnumNames.h"
#include "foundation/Actor.h"

class MergeShotBullet;
class Trap;
class Unit;

class MergeShotOrbitContainer : public Actor, public Velmora::PoolingSystem::IPooler {
public:
    static constexpr const char* TEMPLATE = "MergeShotOrbitContainer";
    // Where a container's shot is placed around the trap: left for even shots, right for odd.
    static constexpr float kOrbitRadius = 1.5f;
    // Seconds between two looks for a monster while none is on screen.
    static constexpr float kRetryDelay = 0.1f;

    enum class State : int32_t { idle = 0, ready = 1, shoot = 2 };
    DEEPVAULT_ENUM_NAMES_IN_CLASS(State, idle, ready, shoot)

    struct Data {
        glm::vec3 rotateBasePos{0.0f};  // the point the shots circle (the trap's body)
        int32_t count = 0;              // shots
        float damage = 0.0f;            // user-skill damage of a shot's first hit
    };

    engine::Routine generateCo;
    engine::Routine shootCo;
    std::string bulletId = "MergeShotBullet";
    engine::Ref<Unit> target;
    std::vector<engine::Ref<MergeShotBullet>> bullets;  // its own shots still circling or flying
    State state = State::idle;
    int32_t ChainCount = 0;  // not read

    MergeShotOrbitContainer() = default;
    // A copy (a template instance) starts empty: no shots, no routines, no trap.
    MergeShotOrbitContainer(const MergeShotOrbitContainer& other);

    // Placed at pos; makes data.count shots circling data.rotateBasePos, sends them after a delay.
    virtual void Activate(glm::vec3 pos, const Data& data);
    // Stops both routines, forgets its shots and lets go of its trap.
    virtual void DeActivate();
    // DeActivate, then back to "POOL_OBJ_MergeShotContainer"; a second call is a no-op.
    void Recycle() override;
    // Adds OnTrapRemoved to the trap's recycling and keeps the trap, so that the listener is taken
    // off again when this container goes back to its pool: a reused container must not answer
    // the recycling of an earlier merge's trap.
    void ListenTrap(Trap* trap);
    // One of its own shots left its flight; the last one takes the container back to its pool.
    void OnRemovedBullet(MergeShotBullet* bullet);
    // The trap was recycled: every shot still circling goes with it, the flying ones fly on.
    virtual void OnTrapRemoved();

    const Data& orbitData() const { return _data; }
    Trap* listenedTrap() const { return _trap.Get(); }
    bool isRecycled() const { return _isRecycled; }

private:
    engine::Routine MergeShotBulletGenCo();
    engine::Routine DelayShootCo();
    // The container's shot i, circling at its side of the trap; null when the pool has none.
    MergeShotBullet* MakeShot(int32_t i);
    void StopRoutines();
    void ForgetTrap();

    Data _data;
    engine::Ref<Trap> _trap;
    bool _isRecycled = true;  // in the pool until Activate
};
