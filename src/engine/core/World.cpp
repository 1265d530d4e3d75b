// Object and component lifetimes: hooks, activation, update lists and deferred destruction.
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/ComponentChanges.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/routine/Scheduler.h"

namespace engine::detail {

// Keeps the objects and components of a runtime and decides when their hooks run. Creation lists a
// component, then CreateAndEnable runs OnCreate and OnEnable and queues OnStart for StartPending;
// inside a build this waits for the outermost EndBuild. Activation, enabling and reparenting first
// settle the flags, then run hooks. Destroy marks and queues, while FreeDestroyed runs the
// teardown hooks and releases memory. The per-frame lists are walked by index and freed entries
// become nulls, so the lists can grow during a pass.
World::World(Runtime& runtime, Scheduler& scheduler) : runtime_(runtime), scheduler_(scheduler) {}

World::~World() = default;

World& World::Get() { return Runtime::Current().World(); }

// With object "Menu", type name "Fader" and hook "OnStart", ReportHook and this build the place
// "Menu.Fader.OnStart". Without an object the place is just the text passed in.
void World::Report(const Object* object, std::string_view where, std::exception_ptr error) {
    std::string place = object ? object->Name() + "." : std::string();
    place += where;
    runtime_.ReportException(place, error);
}

void World::ReportHook(const Component& component, const char* hook, std::exception_ptr error) {
    std::string where = component.TypeName() + "." + hook;
    Report(component.Owner(), where, error);
}

// --- creation ---

Object* World::CreateObject(std::string name, Object* parent) {
    // The parent and scene lists hold plain pointers; the object lives until Free deletes it and
    // takes it off objectCount_ again.
    auto* object = new Object(std::move(name));
    ++objectCount_;
    if (parent && parent->IsDestroyed()) {
        Log::Warning("object created under a destroyed parent is placed at the root: " + object->Name());
        parent = nullptr;
    }
    if (parent) {
        object->parent_ = parent;
        parent->children_.push_back(object);
        // A new object takes over its parent's state, so under an inactive parent its components
        // get no hooks until the tree is activated.
        object->activeInHierarchy_ = parent->ActiveInHierarchy();
        object->building_ = parent->building_;
    } else {
        Scene* scene = targetScene_;
        if (!scene) throw std::logic_error("no scene to create objects in: start the runtime first");
        object->scene_ = scene;
        scene->roots_.push_back(object);
    }
    if (prototypeDepth_ > 0) object->prototype_ = true;
    if (buildDepth_ > 0) {
        object->building_ = true;
        // Only the top of each built tree is recorded, since EndBuild walks down from there. If A
        // is created and then B under A, builtRoots_ holds just A; B under an object from before
        // the build is recorded itself.
        if (!parent || !parent->building_) builtRoots_.push_back(object);
    }
    return object;
}

void World::OnComponentAdded(Component& component) {
    // Leaving before the component is listed is what keeps prototypes out of updates, hooks and
    // walks over Components().
    if (component.owner_->prototype_) return;
    // The index is stored on the component so that Unlist finds its entry without a search. The
    // update slots below work the same way.
    component.sequence_ = components_.size();
    components_.push_back(&component);
    if (component.hooks_.update) {
        component.updateSlot_ = updaters_.items.size();
        updaters_.items.push_back(&component);
    }
    if (component.hooks_.lateUpdate) {
        component.lateUpdateSlot_ = lateUpdaters_.items.size();
        lateUpdaters_.items.push_back(&component);
    }
    Object& object = *component.owner_;
    // EndBuild runs the hooks later through ActivateTree, once the whole tree is there.
    if (object.building_) return;
    // On an inactive object the hooks wait for its first activation.
    if (object.ActiveInHierarchy()) CreateAndEnable(component);
}

// Brings a component as far as its state allows and may be called repeatedly: OnCreate runs once,
// OnEnable on each change to live, and OnStart is queued until it has run. A disabled component on
// an active object still gets OnCreate.
void World::CreateAndEnable(Component& component) {
    if (component.destroyed_) return;
    if (!component.created_) {
        // Set before the call, so that a hook leading back here does not run OnCreate twice.
        component.created_ = true;
        Guarded(component, "OnCreate", [&] { component.OnCreate(); });
    }
    Object& object = *component.owner_;
    // Checked after OnCreate because that hook may have destroyed or disabled the component or
    // deactivated its object. live_ may also be set already, if the hook led back here.
    if (component.destroyed_ || !component.enabled_ || component.live_ || !object.ActiveInHierarchy()) return;
    component.live_ = true;
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    // A component disabled and enabled again before its OnStart stays queued once.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStart_.emplace_back(&component);
    }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
    if (buildDepth_ <= 0) return;
    // Builds nest: a Clone inside a build goes from depth 2 to 1 and leaves here, and its hooks
    // run when the outer build reaches 0.
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Object>> roots;
    // The list is emptied before hooks run, so a build started by a hook collects its own roots.
    // Refs are held because the hooks of one root may destroy another.
    roots.swap(builtRoots_);
    // First the whole tree leaves the build, then hooks run, so a hook sees finished objects.
    for (const Ref<Object>& root : roots) {
        if (Object* object = root.Get()) {
            std::vector<Object*> stack{object};
            while (!stack.empty()) {
                Object* current = stack.back();
                stack.pop_back();
                current->building_ = false;
                for (Object* child : current->children_) stack.push_back(child);
            }
        }
    }
    for (const Ref<Object>& root : roots) {
        if (Object* object = root.Get()) RunBuiltCreation(*object);
    }
}

void World::RunBuiltCreation(Object& object) {
    if (object.destroyed_ || !object.ActiveInHierarchy()) return;  // inactive: at first activation
    ActivateTree(object);
}

// --- activation ---

void World::SetHierarchyFlags(Object& object, bool parentActive) {
    // Only sets flags and runs no hooks; callers compare the state before and after to decide on
    // those. Settling the whole subtree first lets hooks see consistent flags.
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    for (Object* child : object.children_) SetHierarchyFlags(*child, object.activeInHierarchy_);
}

void World::ActivateTree(Object& object) {
    // Pre-order: a parent's components are created and enabled before its children's.
    if (object.destroyed_ || !object.ActiveInHierarchy()) return;
    // Indexed, with the size read again each time, because a hook may add components to this
    // object.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.ActiveInHierarchy()) return;  // a hook deactivated it
        CreateAndEnable(*object.components_[i]);
    }
    // Hooks may add, move or remove children, so a copy is walked and a child is visited only if
    // it is still listed here.
    std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (std::find(object.children_.begin(), object.children_.end(), child) != object.children_.end())
            ActivateTree(*child);
    }
}

// The counterpart of ActivateTree, also parent first. By now the flags are already off, so a hook
// that asks finds its object inactive.
void World::DeactivateTree(Object& object) {
    if (object.destroyed_) return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Done for components that are not live too, so work owned by a disabled component also
        // stops when its object is deactivated.
        scheduler_.StopOwned(component, false);
        if (component.live_) {
            // Cleared before the hook, so that a nested call does not run OnDisable a second time.
            component.live_ = false;
            Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        }
    }
    std::vector<Object*> children = object.children_;
    for (Object* child : children) {
        if (!child->activeSelf_) continue;  // was inactive already: nothing to stop or disable
        if (std::find(object.children_.begin(), object.children_.end(), child) != object.children_.end())
            DeactivateTree(*child);
    }
}

void World::SetActive(Object& object, bool active) {
    if (object.destroyed_ || object.activeSelf_ == active) return;
    const bool wasActive = object.ActiveInHierarchy();
    object.activeSelf_ = active;
    const bool parentActive = object.parent_ ? object.parent_->ActiveInHierarchy() : true;
    SetHierarchyFlags(object, parentActive);
    const bool nowActive = object.ActiveInHierarchy();
    // Under an inactive parent activeSelf_ changes but the effective state stays false, so no
    // hooks run. In a build they wait for EndBuild, which goes by the flags as they are then.
    if (wasActive == nowActive || object.building_) return;
    if (nowActive) {
        ActivateTree(object);
    } else {
        DeactivateTree(object);
    }
}

void World::SetEnabled(Component& component, bool enabled) {
    // No change or a destroyed component: the flag is stored and no hook runs.
    if (component.destroyed_ || component.enabled_ == enabled) {
        component.enabled_ = enabled;
        return;
    }
    component.enabled_ = enabled;
    Object& object = *component.owner_;
    if (object.building_) return;
    if (enabled) {
        // On an inactive object the flag alone is enough; ActivateTree enables the component
        // later.
        if (object.ActiveInHierarchy()) CreateAndEnable(component);
    } else if (component.live_) {
        component.live_ = false;
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

// The parent must lie outside the object's own subtree, as a cycle would make SetHierarchyFlags
// recurse without end. Hooks run only if the effective state changes, so a move between two active
// parents runs none.
void World::Reparent(Object& object, Object* parent) {
    const bool wasActive = object.ActiveInHierarchy();
    Detach(object);
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        // Detach has just stored the scene of the former root on the object, so an unparented
        // object stays in that scene. The target scene serves when there is none.
        Scene* scene = object.scene_ ? object.scene_ : targetScene_;
        object.parent_ = nullptr;
        object.scene_ = scene;
        scene->roots_.push_back(&object);
    }
    SetHierarchyFlags(object, parent ? parent->ActiveInHierarchy() : true);
    if (object.building_ || (parent && parent->building_)) return;
    const bool nowActive = object.ActiveInHierarchy();
    if (!wasActive && nowActive) ActivateTree(object);
    if (wasActive && !nowActive) DeactivateTree(object);
}

void World::Detach(Object& object) {
    if (object.parent_) {
        // Listed once; pooled objects come and go at the end of the list, so look from there.
        auto& siblings = object.parent_->children_;
        // The base of a reverse iterator lies one element further on, hence the std::next: in [A,
        // B, C] with B found, next(it) is at A and its base is B, which is erased.
        if (auto it = std::find(siblings.rbegin(), siblings.rend(), &object); it != siblings.rend())
            siblings.erase(std::next(it).base());
        // The scene of a root is kept on the object so that it stays in the same scene when unparented.
        Object* root = object.parent_;
        while (root->parent_) root = root->parent_;
        // Must be read before parent_ is cleared, as the root is reached through it.
        object.scene_ = root->scene_;
        object.parent_ = nullptr;
    } else if (object.scene_) {
        auto& roots = object.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    }
}

void World::MoveToScene(Object& root, Scene& scene) {
    // Only roots are moved. Children find their scene through their root, so nothing below needs
    // changing.
    if (root.parent_ || root.scene_ == &scene) return;
    Detach(root);
    root.scene_ = &scene;
    scene.roots_.push_back(&root);
}

// --- destruction ---

void World::MarkDestroyed(Object& object) {
    // Marks the whole subtree at once, without hooks, so code running before the next
    // FreeDestroyed already sees it as destroyed. live_ stays set, which is how TeardownHooks
    // knows that OnDisable is due.
    object.destroyed_ = true;
    object.MarkDead();
    for (auto& component : object.components_) {
        if (!component->destroyed_) {
            component->destroyed_ = true;
            component->MarkDead();
            scheduler_.StopOwned(*component, true);
        }
    }
    for (Object* child : object.children_) {
        if (!child->destroyed_) MarkDestroyed(*child);
    }
}

void World::Destroy(Object& object) {
    if (object.destroyed_) return;
    MarkDestroyed(object);
    // Only the top object is queued; its children are freed with it. A child destroyed earlier
    // comes before its parent in the queue and is detached first, so the parent's Free does not
    // reach it again.
    destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    // Tells this case from components marked along with their object; CloneTree leaves these out.
    component.destroyedAlone_ = true;
    if (component.owner_) {
        // The version goes up now, when the component counts as gone, and again in FreeDestroyed
        // when it leaves the owner's list.
        ++component.owner_->componentsVersion_;
        ComponentChanges::Get().Note(*component.owner_);
    }
    component.MarkDead();
    scheduler_.StopOwned(component, true);
    destroyComponentQueue_.push_back(&component);
}

// Two passes, so every live component of the object gets OnDisable before the first OnDestroy. The
// parent is done before its children.
void World::TeardownHooks(Object& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (component.live_) {
            component.live_ = false;
            Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        }
    }
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // A component whose object was never active has had no OnCreate and so gets no OnDestroy.
        if (component.created_ && !component.destroyHookRan_) {
            component.destroyHookRan_ = true;
            Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
        }
    }
    std::vector<Object*> children = object.children_;
    for (Object* child : children) TeardownHooks(*child);
}

// Runs no hooks and does not take the object off its parent's or scene's list; callers do that.
// Components leave the lists before the delete, or the lists would keep dangling pointers.
void World::Free(Object* object) {
    for (Object* child : object->children_) {
        child->parent_ = nullptr;  // already being freed with its parent
        Free(child);
    }
    object->children_.clear();
    for (auto& component : object->components_) Unlist(*component);
    --objectCount_;
    delete object;
}

void World::FreeDestroyed() {
    // Hooks may destroy more objects or components, which go to the emptied queues and are handled
    // in another round.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyComponentQueue_);
        for (Component* component : components) {
            Object* owner = component->owner_;
            if (component->live_) {
                component->live_ = false;
                Guarded(*component, "OnDisable", [&] { component->OnDisable(); });
            }
            if (component->created_ && !component->destroyHookRan_) {
                component->destroyHookRan_ = true;
                Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
            Unlist(*component);
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
            if (it != list.end()) list.erase(it);
            ++owner->componentsVersion_;
            ComponentChanges::Get().Note(*owner);
        }
        std::vector<Object*> objects;
        objects.swap(destroyQueue_);
        // All hooks of the batch run before any object in it is freed, so they can still reach
        // each other's objects.
        for (Object* object : objects) TeardownHooks(*object);
        for (Object* object : objects) {
            Detach(*object);
            Free(object);
        }
    }
    // Compact the update list once a good share of it is holes.
    if (freedComponents_ > 64 && freedComponents_ * 4 > components_.size()) {
        std::erase(components_, nullptr);
        // Erasing shifts entries, so each stored index must be renewed, or Unlist would miss its
        // component.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->sequence_ = i;
        freedComponents_ = 0;
    }
    CompactIfSparse(updaters_, &Component::updateSlot_);
    CompactIfSparse(lateUpdaters_, &Component::lateUpdateSlot_);
}

void World::Unlist(Component& component) {
    // The entry must really be this component: one on a prototype was never listed, and its index
    // could belong to another.
    if (component.sequence_ < components_.size() && components_[component.sequence_] == &component) {
        // Emptied instead of erased, which keeps the other indexes and a running pass valid.
        components_[component.sequence_] = nullptr;
        ++freedComponents_;
    }
    Unlist(updaters_, component.updateSlot_, component);
    Unlist(lateUpdaters_, component.lateUpdateSlot_, component);
}

void World::Unlist(HookList& list, size_t slot, const Component& component) {
    if (slot < list.items.size() && list.items[slot] == &component) {
        list.items[slot] = nullptr;
        ++list.holes;
    }
}

void World::CompactIfSparse(HookList& list, size_t Component::*slot) {
    // Compacts when there are more than 64 holes and they make up over a quarter of the list: 65
    // holes in 200 entries do (260 > 200), 65 in 300 do not.
    if (list.holes <= 64 || list.holes * 4 <= list.items.size()) return;
    std::erase(list.items, nullptr);
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->*slot = i;
    list.holes = 0;
}

void World::DestroyNow(Scene& scene) {
    // Teardown hooks may create objects in the scene being emptied: go round until it is empty.
    for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
        // A copy, because freeing a root takes it off the scene's list. FreeDestroyed empties the
        // whole queue, including objects of other scenes.
        std::vector<Object*> roots = scene.roots_;
        for (Object* root : roots) Destroy(*root);
        FreeDestroyed();
    }
    if (!scene.roots_.empty()) {
        Log::Error("objects kept being created while their scene was destroyed");
        for (Object* root : scene.roots_) {
            // After 16 rounds the rest is freed without hooks, since these could create objects
            // again.
            root->scene_ = nullptr;
            Free(root);
        }
        scene.roots_.clear();
    }
}

// --- copies ---

Object* World::CloneTree(const Object& source, Object* parent, CloneContext& context, std::vector<Object*>& built) {
    Object* copy = CreateObject(source.name_, parent);
    built.push_back(copy);
    // Records which copy stands for which original, for objects and components alike; Clone
    // applies the map once the whole tree exists.
    context.Map(&source, copy);
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->activeSelf_ = source.activeSelf_;
    // Only the local placement is copied, so the copy sits under its new parent as the source does
    // under its own.
    copy->transform_.CopyLocalFrom(source.transform_);
    for (const auto& component : source.components_) {
        if (component->destroyedAlone_) continue;
        Component* duplicate = component->cloner_ ? component->cloner_(*component) : nullptr;
        if (!duplicate) {
            Log::Error("component cannot be copied: " + component->TypeName(), &source);
            continue;
        }
        context.Map(component.get(), duplicate);
        copy->AttachComponent(std::unique_ptr<Component>(duplicate), *component->typeName_, component->cloner_,
                              component->hooks_);
    }
    for (const Object* child : source.children_) {
        if (!child->destroyed_) CloneTree(*child, copy, context, built);
    }
    return copy;
}

Object* World::Clone(const Object& source, Object* parent) {
    // Holds back all hooks until the copy is complete and its references are applied.
    BeginBuild();
    Object* copy = nullptr;
    try {
        CloneContext context;
        std::vector<Object*> built;
        copy = CloneTree(source, parent, context, built);
        context.Apply();
        // Active flags were copied before the children existed: settle the whole tree now.
        SetHierarchyFlags(*copy, parent ? parent->ActiveInHierarchy() : true);
    } catch (...) {
        // Keeps the depth balanced when copying throws; otherwise later objects would stay in a
        // build that never ends.
        EndBuild();
        throw;
    }
    EndBuild();
    return copy;
}

// --- frame steps ---

void World::StartPending() {
    std::vector<Ref<Component>> pending;
    // Components enabled by an OnStart go to the fresh list and start at the next call.
    pending.swap(pendingStart_);
    for (const Ref<Component>& ref : pending) {
        Component* component = ref.Get();
        if (!component) continue;
        component->startQueued_ = false;
        // One disabled in the meantime is dropped here; enabling it again queues it anew, as
        // startQueued_ is now false.
        if (component->started_ || !component->live_) continue;
        component->started_ = true;
        Guarded(*component, "OnStart", [&] { component->OnStart(); });
    }
}

// Only components whose class overrides the hook are listed; the order is creation order as in
// components_, and components added during the pass wait for the next frame.
void World::UpdateAll() {
    const size_t count = updaters_.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = updaters_.items[i];
        // destroyed_ is tested as well as live_, because Destroy leaves live_ set until the
        // teardown.
        if (!component || !component->started_ || !component->live_ || component->destroyed_) continue;
        Guarded(*component, "OnUpdate", [&] { component->OnUpdate(); });
    }
}

void World::LateUpdateAll() {
    // Same rules as UpdateAll. A component added during OnUpdate is skipped until StartPending has
    // started it.
    const size_t count = lateUpdaters_.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = lateUpdaters_.items[i];
        if (!component || !component->started_ || !component->live_ || component->destroyed_) continue;
        Guarded(*component, "OnLateUpdate", [&] { component->OnLateUpdate(); });
    }
}

void World::SendQuit() {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        // Asks for created_, not live_, so disabled components and those on deactivated objects
        // are told too, if OnCreate has run. SendPause uses the same test.
        if (!component || component->destroyed_ || !component->created_) continue;
        Guarded(*component, "OnQuit", [&] { component->OnQuit(); });
    }
}

void World::SendPause(bool paused) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i];
        if (!component || component->destroyed_ || !component->created_) continue;
        Guarded(*component, "OnPause", [&] { component->OnPause(paused); });
    }
}

}  // namespace engine::detail
