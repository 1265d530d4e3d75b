// A log of the objects whose list of components changed (a component added, destroyed on its own or
// removed), for systems that remember per object what components it has. One reader drains it;
// should nobody drain it, it stops listing once long and only tells that anything may have changed.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {
class Object;
}

namespace engine::detail {

class ComponentChanges {
public:
    static ComponentChanges& Get() {
        static ComponentChanges changes;
        return changes;
    }

    void Note(const Object& object) {
        if (overflowed_) return;
        if (objects_.size() >= kMaxListed) {
            overflowed_ = true;
            objects_.clear();
            return;
        }
        objects_.push_back(&object);
    }

    bool Empty() const { return !overflowed_ && objects_.empty(); }
    // True when the objects are no longer listed: anything may have changed.
    bool Overflowed() const { return overflowed_; }
    // The changed objects; some may be gone by now, so only compare their addresses.
    std::vector<const Object*>& Objects() { return objects_; }
    void Clear() {
        objects_.clear();
        overflowed_ = false;
    }

private:
    static constexpr size_t kMaxListed = 4096;
    std::vector<const Object*> objects_;
    bool overflowed_ = false;
};

}  // namespace engine::detail
