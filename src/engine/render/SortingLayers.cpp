// The sorting layer list and its name <-> position look-ups.
#include "engine/render/SortingLayers.h"

#include <cstdint>

#include <algorithm>
#include <atomic>

#include "engine/render/View.h"

namespace engine {
namespace {
// Keeps layer names unique and in order, so a name's place in the list is its sorting index. Both
// constructors take a fresh number from this shared counter; it starts at 1, which leaves 0 free
// to mean that nothing is cached yet.
std::atomic<uint64_t> nextVersion{1};
}

SortingLayers::SortingLayers() : names_{"Default"}, version_(nextVersion.fetch_add(1)) {}

SortingLayers::SortingLayers(std::vector<std::string> names) : version_(nextVersion.fetch_add(1)) {
    for (std::string& name : names) {
        // The first place wins: A, B, A becomes A, B.
        if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(std::move(name));
    }
    // The list is never left empty, which the clamp in NameAt and the front() in Offset rely on.
    if (names_.empty()) names_.push_back("Default");
}

int SortingLayers::Find(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i) {
        if (names_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

int SortingLayers::IndexOf(std::string_view name) const {
    int index = Find(name);
    return index < 0 ? 0 : index;
}

const std::string& SortingLayers::NameAt(int index) const {
    return names_[static_cast<size_t>(std::clamp(index, 0, Count() - 1))];
}

// With three layers, index 1 and offset 5 give 6, clamped to 2.
const std::string& SortingLayers::Offset(std::string_view name, int offset) const {
    int index = Find(name);
    if (index < 0) return names_.front();
    // In 64 bits: a far offset must clamp, not overflow.
    const int64_t target = std::clamp<int64_t>(int64_t{index} + offset, 0, Count() - 1);
    return NameAt(static_cast<int>(target));
}

const SortingLayers& SortingLayers::Current() {
    // Built once and kept, so its version stays the same between calls.
    static const SortingLayers fallback;
    View* view = View::Current();
    return view ? view->Layers() : fallback;
}

}  // namespace engine
