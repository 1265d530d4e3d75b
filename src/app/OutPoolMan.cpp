// The list of pooled objects that are out, and the stage-end recycle.
#include "app/OutPoolMan.h"

#include <algorithm>

#include "foundation/LogEx.h"

void OutPoolMan::Add(IPooler* pooler) {
    if (pooler == nullptr) {
        LogEx::E(Log::Resources, "OutPoolMan: no pooled object to add");
        return;
    }
    auto* component = dynamic_cast<engine::Component*>(pooler);
    if (component == nullptr || component->IsDestroyed()) {
        LogEx::E(Log::Resources, "OutPoolMan: only live scene components can be added");
        return;
    }
    DropDestroyed();
    pools.push_back({pooler, engine::Ref<engine::Component>(component)});
}

void OutPoolMan::Remove(IPooler* pooler) {
    if (pooler == nullptr) return;
    auto it = std::find_if(pools.begin(), pools.end(),
                           [&](const Entry& e) { return e.pooler == pooler && e.Alive(); });
    if (it != pools.end()) pools.erase(it);
    DropDestroyed();
}

void OutPoolMan::Clear() {
    // By index from the end, reading the list afresh each time: Recycle usually removes its own
    // entry, and may remove others, so an index past the end moves back to the last entry.
    for (size_t i = pools.size(); i > 0;) {
        --i;
        if (i >= pools.size()) {
            i = pools.size();
            continue;
        }
        Entry entry = pools[i];
        if (entry.Alive()) entry.pooler->Recycle();
    }
    pools.clear();
}

size_t OutPoolMan::Count() const {
    return static_cast<size_t>(
        std::count_if(pools.begin(), pools.end(), [](const Entry& e) { return e.Alive(); }));
}

void OutPoolMan::DropDestroyed() {
    std::erase_if(pools, [](const Entry& e) { return !e.Alive(); });
}
