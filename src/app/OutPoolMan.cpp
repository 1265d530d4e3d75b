// The list of pooled objects that are out, and the stage-end recycle.
#include "app/OutPoolMan.h"

#include <algorithm>

#include "foundation/LogEx.h"

namespace {

// Below this many entries a list is never squeezed: the holes cost less than the work.
constexpr size_t kMinCompactSize = 64;

}  // namespace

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
    if (clearing > 0) {
        DropDestroyed();
        pools.push_back({pooler, engine::Ref<engine::Component>(component)});
        return;
    }
    // Entries of objects destroyed while out are not seen as holes: the list is also squeezed
    // when it has doubled since the last squeeze, so they cannot pile up.
    if (pools.size() >= kMinCompactSize && pools.size() >= 2 * compactedSize) Compact();
    index[pooler].at.push_back(static_cast<uint32_t>(pools.size()));
    pools.push_back({pooler, engine::Ref<engine::Component>(component)});
}

void OutPoolMan::Remove(IPooler* pooler) {
    if (pooler == nullptr) return;
    if (clearing > 0) {
        RemoveInPlace(pooler);
        return;
    }
    auto found = index.find(pooler);
    if (found == index.end()) return;
    Positions& positions = found->second;
    // The pooler's earlier positions hold only holes or entries of a destroyed object that had
    // the same address, so the first live one is the first entry the list has for it.
    while (positions.head < positions.at.size()) {
        Entry& entry = pools[positions.at[positions.head++]];
        if (!entry.Alive()) continue;
        entry.life.Reset();
        ++holes;
        break;
    }
    if (positions.head == positions.at.size()) {
        positions.at.clear();
        positions.head = 0;
    }
    CompactIfSparse();
}

void OutPoolMan::Clear() {
    // The walk runs on the list without holes, and Add and Remove change it in place meanwhile.
    if (clearing == 0) {
        DropDestroyed();
        index.clear();
        holes = 0;
    }
    ++clearing;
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
    --clearing;
    pools.clear();
    if (clearing == 0) {
        index.clear();
        holes = 0;
        compactedSize = 0;
    }
}

size_t OutPoolMan::Count() const {
    return static_cast<size_t>(
        std::count_if(pools.begin(), pools.end(), [](const Entry& e) { return e.Alive(); }));
}

void OutPoolMan::RemoveInPlace(IPooler* pooler) {
    auto it = std::find_if(pools.begin(), pools.end(),
                           [&](const Entry& e) { return e.pooler == pooler && e.Alive(); });
    if (it != pools.end()) pools.erase(it);
    DropDestroyed();
}

void OutPoolMan::CompactIfSparse() {
    if (pools.size() >= kMinCompactSize && holes * 2 > pools.size()) Compact();
}

void OutPoolMan::Compact() {
    DropDestroyed();
    holes = 0;
    compactedSize = pools.size();
    for (auto& [pooler, positions] : index) {
        positions.at.clear();
        positions.head = 0;
    }
    for (size_t i = 0; i < pools.size(); ++i)
        index[pools[i].pooler].at.push_back(static_cast<uint32_t>(i));
    std::erase_if(index, [](const auto& each) { return each.second.at.empty(); });
}

void OutPoolMan::DropDestroyed() {
    std::erase_if(pools, [](const Entry& e) { return !e.Alive(); });
}
