// Casts from Component to the class a look-up asks for, with the answer remembered per dynamic type:
// a failed dynamic_cast walks the whole class graph and compares type names, and look-ups fail on
// most of the components they pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine::detail {

// The offset from a Component subobject to the class asked for, per (dynamic type, class). The
// Component base of a component is unique, so for one dynamic type that offset never changes (with
// virtual bases too: their place is fixed by the most derived type). One cache per thread, so
// look-ups from worker threads need no lock.
class CastCache {
public:
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN + 1;

    static CastCache& Local();

    CastCache();

    std::ptrdiff_t Find(const void* dynamicType, const void* target) const {
        for (size_t i = Hash(dynamicType, target) & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.dynamicType == dynamicType && slot.target == target) return slot.offset;
            if (!slot.dynamicType) return kUnknown;
        }
    }
    void Store(const void* dynamicType, const void* target, std::ptrdiff_t offset);
    size_t Size() const { return used_; }

private:
    struct Slot {
        const void* dynamicType = nullptr;
        const void* target = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static size_t Hash(const void* dynamicType, const void* target) {
        uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(dynamicType)) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(target)) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 32));
    }
    void Insert(const Slot& slot);

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;
};

// One address per class asked for.
template <class T>
inline constexpr char kCastTarget = 0;

// What identifies the dynamic type. With the Itanium C++ ABI this is the vtable the Component
// subobject points at: unlike typeid it also tells a base class under construction or destruction
// inside a larger object (whose virtual bases sit elsewhere) from a whole object of that class.
inline const void* DynamicTypeKey(const Component* component) {
#if defined(__GXX_ABI_VERSION)
    const void* vtable;
    std::memcpy(&vtable, static_cast<const void*>(component), sizeof vtable);
    return vtable;
#else
    return &typeid(*component);
#endif
}

// dynamic_cast<T*>(component) for a non-null component.
template <class T>
T* CastComponent(CastCache& cache, Component* component) {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        const void* type = DynamicTypeKey(component);
        const std::ptrdiff_t offset = cache.Find(type, &kCastTarget<std::remove_cv_t<T>>);
        if (offset == CastCache::kNoMatch) return nullptr;
        if (offset != CastCache::kUnknown) {
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
        }
        T* match = dynamic_cast<T*>(component);
        cache.Store(type, &kCastTarget<std::remove_cv_t<T>>,
                    match ? reinterpret_cast<const char*>(match) - reinterpret_cast<const char*>(component)
                          : CastCache::kNoMatch);
        return match;
    }
}

}  // namespace engine::detail
