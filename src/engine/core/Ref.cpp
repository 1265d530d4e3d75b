// The copy context that points references inside a copied tree at the copies.
#include "engine/core/Ref.h"

#include <algorithm>

namespace engine::detail {
namespace {
// Redirects Refs inside a copied tree. The constructor makes a context active on this thread and
// remembers the previous one, so contexts nest and must end in reverse order. Refs copied
// meanwhile record themselves, Map pairs originals with copies, and Apply then runs each fixup,
// which looks up its target through Find.
thread_local CloneContext* activeContext = nullptr;
}

CloneContext* CloneContext::Active() { return activeContext; }

CloneContext::CloneContext() : previous_(activeContext) { activeContext = this; }

CloneContext::~CloneContext() { activeContext = previous_; }

void CloneContext::Map(const Lifetime* original, Lifetime* copy) {
    map_.emplace_back(original, copy);
    sorted_ = false;
}

Lifetime* CloneContext::Find(const Lifetime* original) const {
    auto& map = const_cast<std::vector<std::pair<const Lifetime*, Lifetime*>>&>(map_);
    if (!sorted_) {
        // Sorted only on the first look-up after a Map call; the binary search below relies on
        // this order.
        std::sort(map.begin(), map.end());
        sorted_ = true;
    }
    auto it = std::lower_bound(map.begin(), map.end(), original,
                               [](const auto& entry, const Lifetime* key) { return entry.first < key; });
    return (it != map.end() && it->first == original) ? it->second : nullptr;
}

void CloneContext::Forget(void* ref) {
    // Searched from the newest entry back, since a dying temporary was usually recorded last.
    for (size_t i = fixups_.size(); i-- > 0;) {
        if (fixups_[i].ref == ref) {
            fixups_.erase(fixups_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void CloneContext::Apply() {
    // Stop recording first: the assignments below copy Refs too.
    activeContext = previous_;
    for (const Pending& pending : fixups_) pending.fixup(pending.ref, *this);
    fixups_.clear();
    activeContext = this;
}

}  // namespace engine::detail
