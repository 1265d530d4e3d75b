// Scene objects: creation, hierarchy, look-ups by path and name, copies.
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/ComponentChanges.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

// Handles one object's own state and links, and hands creating, cloning, moving, activating and
// destroying to detail::World. Scene membership is stored on roots, so a scene query climbs the
// parent_ links first. Siblings sit in the parent's children_, or in the scene's roots_ for a
// root, and their order there is the sibling index. Components enter through AttachComponent,
// which fills in their links before storing them and raises componentsVersion_ so that memoised
// look-ups are redone.
Object::Object(std::string name) : name_(std::move(name)) {}

// Components asked for while they are torn down no longer answer as their own class.
Object::~Object() {
    // The new version voids the memoised GetComponent answer, and tornDown_ keeps later calls from
    // storing another while components_ is freed, which happens after this body.
    ++componentsVersion_;
    tornDown_ = true;
}

Object* Object::Create(std::string name, Object* parent) {
    return detail::World::Get().CreateObject(std::move(name), parent);
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds > 0.0f) {
        // Held as a Ref, not a raw pointer: if the object is destroyed before the delay runs out,
        // Get gives null and the call does nothing.
        Ref<Object> target(object);
        TimedCall::Schedule(nullptr, delaySeconds, false, [target] {
            if (Object* live = target.Get()) detail::World::Get().Destroy(*live);
        });
        return;
    }
    detail::World::Get().Destroy(*object);
}

Object* Object::Instantiate(const Object& source, Object* parent) {
    Object* copy = detail::World::Get().Clone(source, parent);
    // A copy of a template keeps the template's name; a copy of a live object is marked.
    if (copy && !source.prototype_) copy->name_ = source.name_ + "(Clone)";
    return copy;
}

Object* Object::Instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent) {
    Object* copy = Instantiate(source, parent);
    if (copy) {
        copy->transform_.SetPosition(position);
        copy->transform_.SetRotation(rotation);
    }
    return copy;
}

void Object::KeepAcrossLoads(Object* object) {
    if (!object || object->destroyed_) return;
    detail::World& world = detail::World::Get();
    // The whole tree moves, since a child has no scene of its own and takes its root's.
    if (Scene* persistent = world.PersistentScene()) world.MoveToScene(*object->Root(), *persistent);
}

bool Object::IsKeptAcrossLoads() const {
    Scene* scene = GetScene();
    return scene && scene == detail::World::Get().PersistentScene();
}

Scene* Object::GetScene() const {
    const Object* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer out of range 0..31: " + std::to_string(layer), this);
        return;
    }
    layer_ = layer;
}

void Object::SetActive(bool active) { detail::World::Get().SetActive(*this, active); }

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Either case would close a loop in the parent links, and walks such as Root would never end.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error("an object cannot be placed under itself or its own descendant", this);
        return;
    }
    if (parent && parent->destroyed_) {
        Log::Warning("cannot place an object under a destroyed parent", this);
        return;
    }
    // World values are read before Reparent, while they still follow from the old parent.
    glm::vec3 position = transform_.Position();
    glm::quat rotation = transform_.Rotation();
    glm::vec3 scale = transform_.LossyScale();
    detail::World::Get().Reparent(*this, parent);
    transform_.MarkDirty();
    if (keepWorld) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->transform_.LossyScale() : glm::vec3(1.0f);
        glm::vec3 local = scale;
        for (int axis = 0; axis < 3; ++axis) {
            // World scale 2 under a parent scale of 4 gives local 0.5. On an axis where the
            // parent's scale is 0 no division is possible, so the world value is used as the local
            // one.
            if (parentScale[axis] != 0.0f) local[axis] = scale[axis] / parentScale[axis];
        }
        transform_.SetLocalScale(local);
    }
}

Object* Object::Root() {
    Object* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

// Starts at the parent, so an object is not its own child, and a null ancestor gives false.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* object = parent_; object; object = object->parent_) {
        if (object == ancestor) return true;
    }
    return false;
}

size_t Object::SiblingCount() const {
    if (parent_) return parent_->children_.size();
    return scene_ ? scene_->roots_.size() : 1;
}

int Object::SiblingIndex() const {
    const std::vector<Object*>* siblings = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!siblings) return 0;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Object::SetSiblingIndex(int index) {
    std::vector<Object*>* siblings = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!siblings || siblings->empty()) return;
    auto it = std::find(siblings->begin(), siblings->end(), this);
    if (it == siblings->end()) return;
    siblings->erase(it);
    // Clamped after the erase, so the index counts the remaining siblings: of three, two remain,
    // and index 5 becomes 2, the end. A negative index becomes 0.
    index = std::clamp(index, 0, static_cast<int>(siblings->size()));
    siblings->insert(siblings->begin() + index, this);
}

Object* Object::Find(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "/Panel//Title/" finds the same as "Panel/Title"; an empty
        // path returns this object.
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (const Object* child : current->children_) {
            if (!child->destroyed_ && child->name_ == part) {
                next = child;
                break;
            }
        }
        // There is no going back: if the first "Panel" lacks a "Title", the result is null even
        // when a later sibling named "Panel" has one.
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Object*>(current);
}

Object* Object::FindDeep(std::string_view name) {
    if (name_ == name) return this;
    for (Object* child : children_) {
        if (child->destroyed_) continue;
        if (Object* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

void Object::AttachComponent(std::unique_ptr<Component> component, const std::string& typeName,
                             Component::Cloner cloner, detail::FrameHooks hooks) {
    Component& added = *component;
    added.owner_ = this;
    // Only the address is kept, so the string must outlive the component.
    added.typeName_ = &typeName;
    added.cloner_ = cloner;
    added.hooks_ = hooks;
    if (destroyed_) {
        // Added to an object that is already going away: it goes with it, no hooks.
        added.destroyed_ = true;
        added.MarkDead();
    }
    components_.push_back(std::move(component));
    ++componentsVersion_;
    detail::ComponentChanges::Get().Note(*this);
    if (!destroyed_) detail::World::Get().OnComponentAdded(added);
}

}  // namespace engine
