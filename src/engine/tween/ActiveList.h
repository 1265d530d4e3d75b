// ActiveList<T>: the components an animation system steps each frame, in the order they were
// enabled. Adding and removing while the list is being walked is safe: a removed entry is skipped,
// an added one is stepped from the next walk on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::detail {

template <class T>
class ActiveList {
public:
    void Add(T* item) {
        if (!item || Contains(item)) return;
        items_.push_back(item);
    }
    // Each item is listed once. Pooled effects are enabled and disabled soon after, so they sit
    // near the end: both look-ups start from there.
    void Remove(T* item) {
        auto it = std::find(items_.rbegin(), items_.rend(), item);
        if (it == items_.rend()) return;
        *it = nullptr;
        holes_ = true;
        if (walking_ == 0) Compact();
    }
    bool Contains(const T* item) const {
        return std::find(items_.rbegin(), items_.rend(), item) != items_.rend();
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(items_.begin(), items_.end(), [](T* item) { return item != nullptr; }));
    }

    template <class F>
    void ForEach(F&& step) {
        ++walking_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* item = items_[i]) step(*item);
        }
        if (--walking_ == 0) Compact();
    }

private:
    void Compact() {
        if (!holes_) return;
        std::erase(items_, nullptr);
        holes_ = false;
    }

    std::vector<T*> items_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace engine::detail
