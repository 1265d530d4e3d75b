// OutPoolMan: the pooled objects that are out of their pools right now (effects, battle pops),
// recycled all at once when a stage ends. Entries are held weakly: an object destroyed while out
// (at a scene change, say) leaves the list and is never recycled.
#pragma once

#include <cstddef>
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
        engine::Ref<engine::Component> life;  // the pooler itself, as a component
        bool Alive() const { return static_cast<bool>(life); }
    };
    void DropDestroyed();

    std::vector<Entry> pools;
};
