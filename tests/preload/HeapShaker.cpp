// A preloaded allocator wrapper that moves heap blocks about: every allocation gets a few spare bytes
// and now and then a held decoy block is freed or taken, so that later blocks land out of order.
// Seeded runs must end the same with and without it; any order that follows addresses shows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {

// A fixed xorshift sequence, so that one preloaded run shakes the same way each time.
std::uint64_t state = 0x9E3779B97F4A7C15ull;
std::uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
}

// 0 to 48 bytes, in steps of the allocator's 16-byte alignment.
std::size_t Spare() { return static_cast<std::size_t>(Next() % 4) * 16; }

// A quarter of the allocations swap one of 256 held decoys for a new one of about their size: the
// freed decoys leave holes of many sizes that later blocks fill in no particular order.
void* decoys[256];
void Shake(std::size_t size) {
    const std::uint64_t draw = Next();
    if ((draw & 3) != 0) return;
    void*& decoy = decoys[(draw >> 8) & 255];
    if (decoy != nullptr) __libc_free(decoy);
    decoy = __libc_malloc(size + static_cast<std::size_t>((draw >> 20) % 4) * 16);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    Shake(size);
    return __libc_malloc(size + Spare());
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    Shake(count * size);
    return __libc_calloc(1, count * size + Spare());
}

void* realloc(void* block, std::size_t size) noexcept {
    if (size == 0 && block != nullptr) {
        __libc_free(block);
        return nullptr;
    }
    return __libc_realloc(block, size + Spare());
}

}  // extern "C"
