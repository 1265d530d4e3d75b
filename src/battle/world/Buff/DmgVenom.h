// Buff::DmgVenom: the venom traps' poison on a monster. Every trap poisoning the monster is one
// source with its own damage and remaining time; the monster takes the damage of the strongest
// source every tick, so sources never add up. The buff lasts as long as its longest source.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/world/Buff/BuffBase.h"
#include "battle/world/Monster.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "foundation/Actor.h"

namespace Buff {

class DmgVenom : public BuffBase {
public:
    struct BufferData {
        int32_t index = 0;        // the list size when the source was added
        float power = 0.0f;       // hit points per tick
        float duration = 0.0f;    // seconds of game time left
        engine::Ref<Actor> user;  // the poisoning trap
    };

    static constexpr size_t kBufferCapacity = 16;

    engine::Routine dmgCo;
    engine::Ref<Monster> monster;
    std::vector<BufferData> buffers;

    DmgVenom() { buffers.reserve(kBufferCapacity); }
    // A copy is a buff of its own, without sources or a running routine.
    DmgVenom(const DmgVenom& other) : BuffBase(other) { buffers.reserve(kBufferCapacity); }

    // The base Init, then the record as the one source and the best index 0.
    void Init(const Data& newData, RemovedCallback removed) override;
    // The damage routine (re)started, the first hit at once; the monster's poison look on.
    void Activate() override;
    // The routine stopped, the sources forgotten, the poison look off.
    void DeActivate() override;
    // A renewal: the record is not replaced. The same user's source takes the higher power and
    // the new duration, a new user becomes a new source; the buff's own time becomes the longer
    // of what it has left and the new duration.
    void UpdateData(const Data& newData) override;
    // The Timeout step, then every source spends the frame's time and those run out are dropped.
    // When the last source is gone the buff removes itself: it never hurts without a source.
    void Process() override;

    int32_t bestDmgIdx() const { return _bestDmgIdx; }
    // The damage one tick deals now: the best source's power, 0 without a source.
    float CurrentDamage() const;
    // Developer aid: walks the sources and prints nothing.
    void PrintBuffersData() const;

private:
    engine::Routine DamageCo();
    // The first source with the greatest power above 0; unchanged when no source has any.
    void RefreshBest();

    int32_t _bestDmgIdx = 0;
};

}  // namespace Buff
