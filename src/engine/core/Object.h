// Object: a scene object with a name, tag, layer, active flags, a place in the hierarchy, a
// transform and an ordered list of components.
//
// Objects are owned by the runtime. Destroy marks an object and its subtree at once (Refs read as
// null, no more updates, drawing, events or routines); OnDisable and OnDestroy run and the memory
// is freed at the end of the frame. Until then a destroyed object still counts among its parent's
// children, but look-ups from other objects (Find, component searches in children) skip it; an
// object's own components stay reachable from its own teardown hooks.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {

class Scene;

class Object final : public Lifetime {
public:
    // A new, active object in the active scene, or under a parent with an identity local placement.
    static Object* Create(std::string name = "Object", Object* parent = nullptr);
    // Destroys now (delay 0) or after a number of seconds of scaled game time. Null is ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // A deep copy of a live object's tree and components, named "<name>(Clone)", placed under the
    // parent with the source's local placement (at the root when no parent is given).
    static Object* Instantiate(const Object& source, Object* parent = nullptr);
    static Object* Instantiate(const Object& source, glm::vec3 position, glm::quat rotation,
                               Object* parent = nullptr);
    // Keeps the object's root across scene loads.
    static void KeepAcrossLoads(Object* object);
    // The first T, in creation order, on an active object in the loaded scenes (the objects of a
    // scene being built are found before their creation hooks have run).
    template <class T>
    static T* FindFirstOfType();
    template <class T>
    static std::vector<T*> FindAllOfType(bool includeInactive = false);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Physics and hit-test layer, 0..31. Values outside are refused with a log line.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool IsKeptAcrossLoads() const;
    Scene* GetScene() const;

    Transform& Tf() { return transform_; }
    const Transform& Tf() const { return transform_; }

    // --- hierarchy ---
    Object* Parent() const { return parent_; }
    // Reparents; keepWorld keeps the world placement, otherwise the local values stay as they are.
    void SetParent(Object* parent, bool keepWorld = true);
    Object* Root();
    bool IsChildOf(const Object* ancestor) const;
    size_t ChildCount() const { return children_.size(); }
    Object* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Object*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    // A descendant by path ("Panel/Title"): at each step the first child of that name in index order.
    Object* Find(std::string_view path) const;
    // Depth-first search by name, this object first.
    Object* FindDeep(std::string_view name);

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetOrAddComponent();
    // This object first, then each parent in turn.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object first, then its descendants depth-first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    size_t ComponentCount() const { return components_.size(); }
    // Changes each time a component is added to the object, destroyed on its own or removed, so a
    // reader can keep what it found among the components until the next change.
    uint32_t ComponentsVersion() const { return componentsVersion_; }
    Component* ComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

private:
    friend class detail::World;
    friend class Component;
    friend class Transform;
    friend class Scene;

    explicit Object(std::string name);
    ~Object();

    size_t SiblingCount() const;
    void AttachComponent(std::unique_ptr<Component> component, const std::string& typeName,
                         Component::Cloner cloner, detail::FrameHooks hooks);
    template <class T>
    T* FirstComponent(detail::CastCache& cache) const;
    template <class T>
    T* FirstInChildren(detail::CastCache& cache, bool includeInactive) const;
    template <class T>
    void CollectInChildren(detail::CastCache& cache, std::vector<T*>& out, bool includeInactive, bool first) const;
    bool FoundInLookup(bool includeInactive) const { return !destroyed_ && (includeInactive || ActiveInHierarchy()); }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool building_ = false;       // inside an unfinished tree build
    bool prototype_ = false;      // a template's prototype: never live
    bool tornDown_ = false;       // its components are being freed: nothing is memoised any more
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint32_t componentsVersion_ = 0;
    // The last GetComponent answer (null included) for one class, while the version holds: the
    // layout asks every frame for each rectangle, HUDs and bullets for their parts.
    mutable const void* memoTarget_ = nullptr;
    mutable void* memoFound_ = nullptr;
    mutable uint32_t memoVersion_ = 0;
    Transform transform_{*this};
};

namespace detail {
template <class T>
Component* CloneComponent(const Component& source) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return new T(static_cast<const T&>(source));
    } else {
        return nullptr;
    }
}

// True when T takes the hook as Component declares it: no class between them overrides it. An
// override the look-up cannot see (private, overloaded, from a second base) reads as an override.
template <class T>
concept InheritsComponentUpdate = requires {
    { &T::OnUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsComponentLateUpdate = requires {
    { &T::OnLateUpdate } -> std::same_as<void (Component::*)()>;
};

template <class T>
constexpr FrameHooks HooksOf() {
    return FrameHooks{!InheritsComponentUpdate<T>, !InheritsComponentLateUpdate<T>};
}
}  // namespace detail

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AttachComponent(std::move(component), engine::TypeName<T>(), &detail::CloneComponent<T>, detail::HooksOf<T>());
    return raw;
}

template <class T>
T* Object::FirstComponent(detail::CastCache& cache) const {
    for (const auto& component : components_) {
        if (component->destroyedAlone_) continue;
        if (T* match = detail::CastComponent<T>(cache, component.get())) return match;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponent() const {
    if (components_.empty()) return nullptr;
    const void* target = &detail::kCastTarget<std::remove_cv_t<T>>;
    if (memoTarget_ == target && memoVersion_ == componentsVersion_) return static_cast<T*>(memoFound_);
    T* found = FirstComponent<T>(detail::CastCache::Local());
    if (tornDown_) return found;
    memoTarget_ = target;
    memoFound_ = const_cast<std::remove_cv_t<T>*>(found);
    memoVersion_ = componentsVersion_;
    return found;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    if (components_.empty()) return out;
    detail::CastCache& cache = detail::CastCache::Local();
    for (const auto& component : components_) {
        if (component->destroyedAlone_) continue;
        if (T* match = detail::CastComponent<T>(cache, component.get())) out.push_back(match);
    }
    return out;
}

template <class T>
T* Object::GetOrAddComponent() {
    if (T* existing = GetComponent<T>()) return existing;
    return AddComponent<T>();
}

template <class T>
T* Object::GetComponentInParent(bool includeInactive) const {
    detail::CastCache& cache = detail::CastCache::Local();
    for (const Object* object = this; object; object = object->parent_) {
        if (!includeInactive && !object->ActiveInHierarchy()) continue;
        if (T* match = object->FirstComponent<T>(cache)) return match;
    }
    return nullptr;
}

template <class T>
T* Object::FirstInChildren(detail::CastCache& cache, bool includeInactive) const {
    if (includeInactive || ActiveInHierarchy()) {
        if (T* match = FirstComponent<T>(cache)) return match;
    }
    for (const Object* child : children_) {
        if (!child->FoundInLookup(includeInactive)) continue;
        if (T* match = child->FirstInChildren<T>(cache, includeInactive)) return match;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    return FirstInChildren<T>(detail::CastCache::Local(), includeInactive);
}

template <class T>
void Object::CollectInChildren(detail::CastCache& cache, std::vector<T*>& out, bool includeInactive,
                               bool first) const {
    if (!first && !FoundInLookup(includeInactive)) return;
    if (includeInactive || ActiveInHierarchy()) {
        for (const auto& component : components_) {
            if (component->destroyedAlone_) continue;
            if (T* match = detail::CastComponent<T>(cache, component.get())) out.push_back(match);
        }
    }
    for (const Object* child : children_) child->CollectInChildren(cache, out, includeInactive, false);
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(detail::CastCache::Local(), out, includeInactive, true);
    return out;
}

template <class T>
T* Object::FindFirstOfType() {
    detail::CastCache& cache = detail::CastCache::Local();
    for (Component* component : detail::World::Get().Components()) {
        if (!component || component->IsDestroyed() || !component->Owner()->ActiveInHierarchy()) continue;
        if (T* match = detail::CastComponent<T>(cache, component)) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindAllOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::CastCache& cache = detail::CastCache::Local();
    for (Component* component : detail::World::Get().Components()) {
        if (!component || component->IsDestroyed()) continue;
        if (!includeInactive && !component->Owner()->ActiveInHierarchy()) continue;
        if (T* match = detail::CastComponent<T>(cache, component)) out.push_back(match);
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}

}  // namespace engine
