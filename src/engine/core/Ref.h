// Lifetime and Ref<T>: a reference to a scene object or component that reads as null once its
// target is destroyed, while the memory may still be there until the end of the frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Lifetime;

namespace detail {

// Shared between a target and every Ref to it. Main thread only, so the count is plain.
struct LifeToken {
    uint32_t refs = 1;
    bool alive = true;
    void Retain() { ++refs; }
    void Release() {
        if (--refs == 0) delete this;
    }
};

// While a live object tree is being copied, Refs copied with it are recorded here and pointed at
// the copies of their targets once the whole copy exists.
class CloneContext {
public:
    using Fixup = void (*)(void* ref, const CloneContext& context);
    static CloneContext* Active();

    explicit CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Lifetime* original, Lifetime* copy);
    Lifetime* Find(const Lifetime* original) const;
    void Record(void* ref, Fixup fixup) { fixups_.push_back({ref, fixup}); }
    // A recorded Ref that dies before the copy is complete (a temporary) is dropped.
    void Forget(void* ref);
    // Points every recorded Ref into the copy; Refs to targets outside the copied tree stay as they are.
    void Apply();

private:
    struct Pending {
        void* ref;
        Fixup fixup;
    };
    std::vector<std::pair<const Lifetime*, Lifetime*>> map_;
    std::vector<Pending> fixups_;
    CloneContext* previous_;
    mutable bool sorted_ = true;
};

}  // namespace detail

// Base of everything a Ref can point to. A copy of a Lifetime is a new, separately living thing.
class Lifetime {
public:
    bool IsAlive() const { return token_->alive; }

protected:
    Lifetime() : token_(new detail::LifeToken) {}
    Lifetime(const Lifetime&) : token_(new detail::LifeToken) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() {
        token_->alive = false;
        token_->Release();
    }
    void MarkDead() { token_->alive = false; }

private:
    detail::LifeToken* token_;
    template <class>
    friend class Ref;
    friend class LifetimeAccess;
};

// For code that needs to hold a target's token without a typed Ref (delegates, schedulers).
class LifetimeAccess {
public:
    static detail::LifeToken* Token(const Lifetime& target) { return target.token_; }
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Bind(target); }

    Ref(const Ref& other) : ptr_(other.ptr_), token_(other.token_) {
        if (token_) token_->Retain();
        RecordForClone();
    }
    Ref(Ref&& other) noexcept : ptr_(other.ptr_), token_(other.token_) {
        other.ptr_ = nullptr;
        other.token_ = nullptr;
        RecordForClone();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        if (U* target = other.Get()) {
            ptr_ = target;
            token_ = other.token_;
            token_->Retain();
            RecordForClone();
        }
    }
    ~Ref() {
        if (auto* context = detail::CloneContext::Active()) context->Forget(this);
        Reset();
    }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Ref copy(other.ptr_, other.token_);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Reset();
            ptr_ = other.ptr_;
            token_ = other.token_;
            other.ptr_ = nullptr;
            other.token_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        Ref copy(target);
        Swap(copy);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    // The target, or null once it has been destroyed.
    T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the Ref was set to something that has since been destroyed.
    bool IsDestroyed() const { return token_ && !token_->alive; }
    // The stored pointer whether or not its target lives: only for identity comparisons.
    T* GetEvenIfDead() const { return ptr_; }

    void Reset() {
        if (token_) token_->Release();
        ptr_ = nullptr;
        token_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class>
    friend class Ref;

    Ref(T* ptr, detail::LifeToken* token) : ptr_(ptr), token_(token) {
        if (token_) token_->Retain();
    }
    void Bind(T* target) {
        if (!target) return;
        static_assert(std::is_base_of_v<Lifetime, T>, "Ref<T> needs T derived from engine::Lifetime");
        ptr_ = target;
        token_ = LifetimeAccess::Token(*target);
        token_->Retain();
    }
    void Swap(Ref& other) noexcept {
        std::swap(ptr_, other.ptr_);
        std::swap(token_, other.token_);
    }
    void RecordForClone() {
        if (!ptr_) return;
        if (auto* context = detail::CloneContext::Active()) context->Record(this, &Ref::ApplyClone);
    }
    static void ApplyClone(void* self, const detail::CloneContext& context) {
        auto* ref = static_cast<Ref*>(self);
        if (!ref->ptr_) return;
        if (Lifetime* copy = context.Find(static_cast<const Lifetime*>(ref->ptr_))) *ref = static_cast<T*>(copy);
    }

    T* ptr_ = nullptr;
    detail::LifeToken* token_ = nullptr;
};

}  // namespace engine
