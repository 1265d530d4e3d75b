// OutPoolMan: the pooled objects that are out of their pools right now (effects, battle pops),
// recycled all at once when a stage ends. Entries are held weakly: an object destroyed while out
// (at a scene change, say) leaves the list and is never recycled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/Velmora/PoolingSystem/IPooler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class OutPoolMan : public Velmora::MonoSingletonWithCreateDontDestory<OutPoolMan> {
public:
    using IPooler = Velmora::PoolingSystem::IPooler;

    // Appends the pooler (an entry already there is added again). The pooler must be a component,
    // so that its destruction can be seen; anything else is refused with a log line.
    void Add(IPooler* pooler);
    // Removes the first live entry of the pooler; nothing when it is not in the list.
    void Remove(IPooler* pooler);
    // Recycles every live entry from the last to the first, then empties the list. A Recycle may
    // remove entries (its own or others) while this runs.
    void Clear();
    // Live entries.
    size_t Count() const;

private:
    struct Entry {
        IPooler* pooler = nullptr;
        engine::Ref<engine::Component> life;  // the pooler itself, as a component; empty once removed
        bool Alive() const { return static_cast<bool>(life); }
    };
    // The list positions of one pooler's entries in list order; those before `head` are gone.
    struct Positions {
        std::vector<uint32_t> at;
        size_t head = 0;
    };
    // Every bullet and effect passes through here a few times a frame, so outside Clear a
    // removed entry only leaves a hole, found through the index, and the holes (and the entries
    // of objects destroyed while out) are squeezed out once they make up about half the list.
    void Compact();
    void CompactIfSparse();
    // Clear's own walk: the list without holes, changed in place the way a Recycle expects.
    void RemoveInPlace(IPooler* pooler);
    void DropDestroyed();

    std::vector<Entry> pools;
    std::unordered_map<IPooler*, Positions> index;  // kept outside Clear only
    size_t holes = 0;                               // removed entries still in `pools`
    size_t compactedSize = 0;                       // the list's size after the last squeeze
    int32_t clearing = 0;                           // Clear runs (it may be re-entered by a Recycle)
};
