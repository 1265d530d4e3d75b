// LayerMask: a set of object layers (0..31) as one bit each, used to filter physics queries and
// what a platformer body collides with.
#pragma once

#include <cstdint>

namespace engine {

struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t value) : bits(value) {}  // NOLINT: a mask reads as its bits

    static constexpr LayerMask None() { return LayerMask(0u); }
    static constexpr LayerMask All() { return LayerMask(0xFFFFFFFFu); }
    // The mask of one layer; none for a layer outside 0..31.
    static constexpr LayerMask Of(int layer) {
        return (layer >= 0 && layer < 32) ? LayerMask(1u << layer) : LayerMask(0u);
    }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    constexpr bool Empty() const { return bits == 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.bits | b.bits); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.bits & b.bits); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.bits); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) { return a.bits == b.bits; }
    LayerMask& operator|=(LayerMask other) {
        bits |= other.bits;
        return *this;
    }
};

}  // namespace engine
