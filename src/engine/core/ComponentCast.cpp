// The per-thread cast cache behind component look-ups.
#include "engine/core/ComponentCast.h"

namespace engine::detail {

CastCache& CastCache::Local() {
    static thread_local CastCache cache;
    return cache;
}

CastCache::CastCache() : slots_(256), mask_(255) {}

void CastCache::Insert(const Slot& slot) {
    size_t i = Hash(slot.dynamicType, slot.target) & mask_;
    while (slots_[i].dynamicType) i = (i + 1) & mask_;
    slots_[i] = slot;
}

void CastCache::Store(const void* dynamicType, const void* target, std::ptrdiff_t offset) {
    if (Find(dynamicType, target) != kUnknown) return;
    // Kept at most half full so that probes stay short.
    if ((used_ + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.dynamicType) Insert(slot);
        }
    }
    Insert({dynamicType, target, offset});
    ++used_;
}

}  // namespace engine::detail
