// UI::UIObjectPool: idle instances of one UI template, waiting inactive under a storage transform.
// An empty pool hands out a new instance, which joins the pool only when it is put back.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace UI {

class UIObjectPool {
public:
    // Makes initialCount instances under storage and queues them; capacity is the room reserved.
    UIObjectPool(engine::Object* tmpl, engine::Transform* storage, int32_t capacity, int32_t initialCount);
    virtual ~UIObjectPool() = default;
    UIObjectPool(const UIObjectPool&) = delete;
    UIObjectPool& operator=(const UIObjectPool&) = delete;

    void InitPool(engine::Object* tmpl, engine::Transform* storage, int32_t capacity, int32_t initialCount);
    // A new instance under the holder with the template's local placement, or under the
    // template's own parent when there is no holder.
    engine::Object* CreateInstance(engine::Transform* holder);
    // Under the storage (world position kept), inactive, queued. A queued object is left alone.
    void InputPool(engine::Object* object);
    void Put(engine::Object* object) { InputPool(object); }
    // The longest-idle instance, activated and, given a holder, placed under it (world position
    // kept); null when none is idle.
    engine::Object* GetPool(engine::Transform* holder);
    // GetPool, or a new instance in the template's own active state when none is idle.
    engine::Object* Get(engine::Transform* holder);
    template <class T>
    T* Get(engine::Transform* holder) {
        engine::Object* object = Get(holder);
        return object ? object->GetComponent<T>() : nullptr;
    }

    size_t IdleCount() const;

private:
    engine::Ref<engine::Object> template_;
    std::deque<engine::Ref<engine::Object>> pool;
    engine::Transform* storageTf_ = nullptr;
    engine::Ref<engine::Object> storage_;  // the storage's object, to notice when it is gone
};

}  // namespace UI
