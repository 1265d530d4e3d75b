// Single-template pools of UI objects.
#include "app/oldpools/UI/UIObjectPool.h"

#include <algorithm>

#include "foundation/LogEx.h"
#include "foundation/SceneObjectEx.h"

namespace UI {

// Hands out copies of one template and takes them back through a first-in first-out queue.
// InitPool fills that queue by passing each new instance through InputPool, so a fresh instance
// waits in the same state as a returned one. Get asks GetPool first and falls back to
// CreateInstance, whose result stays outside the queue until InputPool receives it.
UIObjectPool::UIObjectPool(engine::Object* tmpl, engine::Transform* storage, int32_t capacity,
                           int32_t initialCount) {
    InitPool(tmpl, storage, capacity, initialCount);
}

void UIObjectPool::InitPool(engine::Object* tmpl, engine::Transform* storage, int32_t capacity,
                            int32_t initialCount) {
    template_ = tmpl;
    storageTf_ = storage;
    storage_ = storage ? &storage->Owner() : nullptr;
    // Room asked for up front; a deque grows in blocks, so it needs no reservation.
    (void)capacity;
    for (int32_t i = 0; i < initialCount; ++i) {
        if (engine::Object* instance = CreateInstance(storage)) InputPool(instance);
    }
}

engine::Object* UIObjectPool::CreateInstance(engine::Transform* holder) {
    if (!template_) {
        LogEx::E(Log::UI, "UIObjectPool: the template is gone");
        return nullptr;
    }
    return SceneObjectEx::MakeInstance(template_.Get(), holder);
}

void UIObjectPool::InputPool(engine::Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    // Queued twice, one instance would be handed to two takers at once.
    if (std::find(pool.begin(), pool.end(), engine::Ref<engine::Object>(object)) != pool.end()) return;
    // storage_ is tested because storageTf_ is a raw pointer that says nothing about its object's
    // end; without a storage the object keeps its parent.
    if (storage_) object->SetParent(&storageTf_->Owner(), true);
    object->SetActive(false);
    pool.emplace_back(object);
}

engine::Object* UIObjectPool::GetPool(engine::Transform* holder) {
    // An instance destroyed while idle leaves an empty reference, dropped here once it reaches the
    // front.
    while (!pool.empty() && !pool.front())
        pool.pop_front();
    if (pool.empty()) return nullptr;
    engine::Object* object = pool.front().Get();
    pool.pop_front();
    object->SetActive(true);
    if (holder != nullptr) object->SetParent(&holder->Owner(), true);
    return object;
}

engine::Object* UIObjectPool::Get(engine::Transform* holder) {
    if (engine::Object* idle = GetPool(holder)) return idle;
    return CreateInstance(holder);
}

size_t UIObjectPool::IdleCount() const {
    return static_cast<size_t>(
        std::count_if(pool.begin(), pool.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace UI
