// The runtime's store of objects and components: creation hooks, activation, the update lists,
// deferred destruction and tree builds. Engine-internal; game code uses Object and Component.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class Object;
class Scene;
class Runtime;

namespace detail {

class Scheduler;

class World {
public:
    World(Runtime& runtime, Scheduler& scheduler);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Get();

    // The scene new root objects go to (the active scene, or the one being built).
    void SetTargetScene(Scene* scene) { targetScene_ = scene; }
    Scene* TargetScene() const { return targetScene_; }
    Scene* PersistentScene() const { return persistentScene_; }
    void SetPersistentScene(Scene* scene) { persistentScene_ = scene; }

    Object* CreateObject(std::string name, Object* parent);
    void OnComponentAdded(Component& component);
    void SetActive(Object& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Reparent(Object& object, Object* parent);
    void MoveToScene(Object& root, Scene& scene);

    void Destroy(Object& object);
    void Destroy(Component& component);
    // Destroys a scene's objects at once, running their hooks (scene unload, shutdown).
    void DestroyNow(Scene& scene);

    // A tree build: hooks of objects created inside wait until the outermost build ends, then run
    // parent before children, in component order.
    void BeginBuild();
    void EndBuild();
    bool Building() const { return buildDepth_ > 0; }
    // Template prototypes: their components never run hooks, update or show up in searches.
    void BeginPrototypes() { ++prototypeDepth_; }
    void EndPrototypes() { --prototypeDepth_; }

    Object* Clone(const Object& source, Object* parent);

    // Frame steps.
    void StartPending();
    void UpdateAll();
    void LateUpdateAll();
    void FreeDestroyed();
    void SendQuit();
    void SendPause(bool paused);

    // Every live component in creation order (nulls for freed ones may appear).
    const std::vector<Component*>& Components() const { return components_; }
    size_t ObjectCount() const { return objectCount_; }

    // Runs a hook, catching and reporting what it throws.
    template <class F>
    void Guarded(Component& component, const char* hook, F&& call);
    void Report(const Object* object, std::string_view where, std::exception_ptr error);
    void ReportHook(const Component& component, const char* hook, std::exception_ptr error);

private:
    void CreateAndEnable(Component& component);
    void ActivateTree(Object& object);
    void DeactivateTree(Object& object);
    void SetHierarchyFlags(Object& object, bool parentActive);
    void MarkDestroyed(Object& object);
    void TeardownHooks(Object& object);
    void Free(Object* object);
    void Detach(Object& object);
    void RunBuiltCreation(Object& object);
    Object* CloneTree(const Object& source, Object* parent, CloneContext& context, std::vector<Object*>& built);

    // The components whose class overrides a per-frame hook, in creation order like components_;
    // nulls for freed ones until the list is compacted.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    // Takes a freed component out of every list.
    void Unlist(Component& component);
    static void Unlist(HookList& list, size_t slot, const Component& component);
    static void CompactIfSparse(HookList& list, size_t Component::*slot);

    Runtime& runtime_;
    Scheduler& scheduler_;
    Scene* targetScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<Component*> components_;
    size_t freedComponents_ = 0;
    HookList updaters_;
    HookList lateUpdaters_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<Ref<Object>> builtRoots_;
    int buildDepth_ = 0;
    int prototypeDepth_ = 0;
    size_t objectCount_ = 0;
};

template <class F>
void World::Guarded(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (...) {
        ReportHook(component, hook, std::current_exception());
    }
}

}  // namespace detail
}  // namespace engine
