// ObjectPool<T>: a first-in first-out queue of reusable plain objects. Objects are handed out
// shared; a put-back object is not reset, and nothing stops it from being put back twice, so each
// user must put an object back once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class ObjectPool {
public:
    // A capacity of 0 means max(1, initialCount); initialCount new objects are queued.
    ObjectPool(int32_t initialCount, int32_t capacity) { InitPool(initialCount, capacity); }

    // The oldest queued object, or a new one when the queue is empty.
    std::shared_ptr<T> Get() {
        if (count_ == 0) return std::make_shared<T>();
        std::shared_ptr<T> e = std::move(_pool[head_]);
        head_ = (head_ + 1) % _pool.size();
        --count_;
        return e;
    }
    // Queued as it is: no reset, no duplicate test, no limit.
    void Put(std::shared_ptr<T> e) {
        if (count_ == _pool.size()) Grow();
        _pool[(head_ + count_) % _pool.size()] = std::move(e);
        ++count_;
    }
    int32_t Count() const { return static_cast<int32_t>(count_); }
    // Objects the queue holds before it has to grow.
    int32_t Capacity() const { return static_cast<int32_t>(_pool.size()); }

private:
    void InitPool(int32_t initialCount, int32_t capacity) {
        const int32_t initial = std::max(0, initialCount);
        if (capacity <= 0) capacity = std::max(1, initial);
        _pool.assign(static_cast<size_t>(capacity), nullptr);
        for (int32_t i = 0; i < initial; ++i)
            Put(std::make_shared<T>());
    }
    // Doubles the ring, keeping the queue order.
    void Grow() {
        std::vector<std::shared_ptr<T>> grown(std::max<size_t>(1, _pool.size() * 2));
        for (size_t i = 0; i < count_; ++i)
            grown[i] = std::move(_pool[(head_ + i) % _pool.size()]);
        _pool = std::move(grown);
        head_ = 0;
    }

    std::vector<std::shared_ptr<T>> _pool;  // a ring: count_ objects from head_ on
    size_t head_ = 0;
    size_t count_ = 0;
};
