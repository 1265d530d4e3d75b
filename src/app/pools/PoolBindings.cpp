// The table of pool-key bindings.
#include "app/pools/PoolBindings.h"

#include <algorithm>

#include "foundation/LogEx.h"
#include "foundation/RunState.h"

namespace {

// Holds the bindings in one vector, searched linearly by key. Bind wraps the element type in a
// fill function and passes the entry to Add, which appends a new key, overwrites an entry of the
// same kind or refuses another kind. PoolFactory::Fill later reads the entries through Find.
std::vector<PoolBindings::Binding>& Table() {
    struct Slot {
        std::vector<PoolBindings::Binding> value;
    };
    return RunState<Slot>().value;
}

}  // namespace

bool PoolBindings::Add(Binding binding) {
    std::vector<Binding>& table = Table();
    auto found =
        std::find_if(table.begin(), table.end(), [&](const Binding& b) { return b.key == binding.key; });
    if (found == table.end()) {
        table.push_back(std::move(binding));
        return true;
    }
    // The type_index decides; kindName serves only the message. A same-kind entry is overwritten
    // in place, so its position in Keys() stays.
    if (found->kind != binding.kind) {
        LogEx::E(Log::Resources, "PoolBindings: the pool {0} is bound to {1}; {2} is refused", binding.key,
                 found->kindName, binding.kindName);
        return false;
    }
    *found = std::move(binding);
    return true;
}

const PoolBindings::Binding* PoolBindings::Find(std::string_view key) {
    const std::vector<Binding>& table = Table();
    auto found = std::find_if(table.begin(), table.end(), [&](const Binding& b) { return b.key == key; });
    // Points into the vector, so a later Bind, Unbind or Clear can invalidate it; use it at once.
    return found != table.end() ? &*found : nullptr;
}

bool PoolBindings::Unbind(std::string_view key) {
    return std::erase_if(Table(), [&](const Binding& b) { return b.key == key; }) > 0;
}

void PoolBindings::Clear() {
    Table().clear();
}

std::vector<std::string> PoolBindings::Keys() {
    std::vector<std::string> keys;
    for (const Binding& binding : Table())
        keys.push_back(binding.key);
    return keys;
}
