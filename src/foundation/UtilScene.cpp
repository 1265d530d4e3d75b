// Util: scene-object paths and switches, render queues, template loading and cloning, transform resets.
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Util.h"

namespace {

// Finds scene objects by path or name, switches and relayers them, loads and clones templates, and
// sets transforms and render queues. Methods that take an object first filter out null and
// destroyed ones through a shared check, then do nothing or return an empty result, so calls can
// be chained without tests in between. Loading runs from LoadInstantiate through LoadPrefab to
// Clone, with failures logged where they are found. Both transform resets share one parenting
// helper and attach before they write the new values.
bool Missing(const engine::Object* object) {
    return object == nullptr || object->IsDestroyed();
}

// Empty pieces are dropped, so "/A//B/" gives A and B. The parts are views into path and must not
// outlive its text.
std::vector<std::string_view> PathParts(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The object's own name and its ancestors' names match the parts read from the last backwards.
bool EndsWithPath(const engine::Object& object, const std::vector<std::string_view>& parts) {
    const engine::Object* at = &object;
    // The index is unsigned, so it is tested before being lowered. An empty list would match any
    // object; GetSceneObjectFromPath rejects that case beforehand.
    for (size_t i = parts.size(); i-- > 0;) {
        if (at == nullptr || at->Name() != parts[i]) return false;
        at = at->Parent();
    }
    return true;
}

// An inactive object ends the search of its whole subtree. A parent is tested before its children,
// so the first match in hierarchy order wins.
engine::Object* FindActiveDepthFirst(engine::Object& object, const std::vector<std::string_view>& parts) {
    if (Missing(&object) || !object.ActiveInHierarchy()) return nullptr;
    if (EndsWithPath(object, parts)) return &object;
    for (engine::Object* child : object.Children()) {
        if (child == nullptr) continue;
        if (engine::Object* found = FindActiveDepthFirst(*child, parts)) return found;
    }
    return nullptr;
}

// Inactive children are relayered too; only null or destroyed ones are passed over.
void LayerTree(engine::Object& object, int32_t layer) {
    object.SetLayer(layer);
    for (engine::Object* child : object.Children()) {
        if (!Missing(child)) LayerTree(*child, layer);
    }
}

void Parent(engine::Transform* parent, engine::Transform& trans) {
    // A UI rectangle keeps its layout values; anything else keeps its place in the world.
    const bool keepWorld = trans.Owner().GetComponent<engine::RectTransform>() == nullptr;
    trans.Owner().SetParent(parent != nullptr ? &parent->Owner() : nullptr, keepWorld);
}

}  // namespace

// The walk goes from the object up to its root, so each name is put in front: Child under Root
// gives "/Root/Child". The leading slash makes GetSceneObjectFromPath start from the roots; a name
// that itself contains a slash would be split there.
std::string Util::GetPathFromSceneObject(const engine::Object* sceneObject) {
    if (Missing(sceneObject)) return {};
    std::string path;
    for (const engine::Object* at = sceneObject; at != nullptr; at = at->Parent())
        path.insert(0, "/" + at->Name());
    return path;
}

// With a leading slash the first part must name a root and the rest is followed step by step.
// Without one, "B/C" matches the first active C whose parent is B, at any depth. Only objects
// active in the hierarchy are returned, and "" or "/" finds nothing.
engine::Object* Util::GetSceneObjectFromPath(std::string_view path) {
    const bool fromRoot = !path.empty() && path.front() == '/';
    const auto parts = PathParts(path);
    if (parts.empty()) return nullptr;
    for (engine::Scene* scene : engine::SceneManager::Get().Loaded()) {
        for (engine::Object* root : scene->Roots()) {
            if (Missing(root) || !root->ActiveInHierarchy()) continue;
            if (fromRoot) {
                if (root->Name() != parts.front()) continue;
                engine::Object* at = root;
                for (size_t i = 1; at != nullptr && i < parts.size(); ++i)
                    at = at->Find(parts[i]);
                // A failed descent does not end the search: another root, in this scene or a later
                // one, may bear the same name.
                if (at != nullptr && at->ActiveInHierarchy()) return at;
            } else if (engine::Object* found = FindActiveDepthFirst(*root, parts)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Util::SetActive(engine::Object* sceneObject, bool act) {
    if (!Missing(sceneObject)) sceneObject->SetActive(act);
}

// Switching the parent affects the object's siblings as well.
void Util::SetParentActive(engine::Object* sceneObject, bool act) {
    if (Missing(sceneObject) || Missing(sceneObject->Parent())) return;
    sceneObject->Parent()->SetActive(act);
}

void Util::SetLayer(engine::Object* sceneObject, int32_t layer) {
    if (!Missing(sceneObject)) LayerTree(*sceneObject, layer);
}

// Attaches without keeping the world placement, then resets the local scale to 1 and strips the
// clone marks from the name.
void Util::SetInstancingObject(engine::Object* sceneObject, engine::Object* parent) {
    if (Missing(sceneObject) || Missing(parent)) return;
    sceneObject->SetParent(parent, false);
    sceneObject->Tf().SetLocalScale(glm::vec3(1.0f));
    std::string name = sceneObject->Name();
    constexpr std::string_view clone = "(Clone)";
    // The search resumes where the text was cut, so repeated marks go too: "Orb(Clone)(Clone)"
    // becomes "Orb".
    for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    sceneObject->SetName(std::move(name));
}

// Searches depth first and finishes one child's subtree before the next sibling. The starting
// object itself is not compared, and inactive children are included, unlike in
// GetSceneObjectFromPath.
engine::Object* Util::FindChild(engine::Object* sceneObject, std::string_view name) {
    if (Missing(sceneObject)) return nullptr;
    for (engine::Object* child : sceneObject->Children()) {
        if (Missing(child)) continue;
        if (child->Name() == name) return child;
        if (engine::Object* found = FindChild(child, name)) return found;
    }
    return nullptr;
}

bool Util::TemplateExists(std::string_view fullName) {
    return engine::Templates::Get().Has(fullName);
}

engine::Object* Util::LoadTemplate(std::string_view fullName) {
    return engine::Templates::Get().Load(fullName);
}

// An unknown name and a failed load end in the same log line and a null result.
engine::Object* Util::LoadPrefab(std::string_view fullName) {
    engine::Object* prefab = TemplateExists(fullName) ? LoadTemplate(fullName) : nullptr;
    if (prefab == nullptr) LogEx::E(Log::to, "Resources.Load() is failed !! / fullName = {0}", fullName);
    return prefab;
}

engine::Object* Util::LoadInstantiate(std::string_view fullName) {
    if (fullName.empty()) {
        LogEx::E(Log::to, "fullName is invalid !!");
        return nullptr;
    }
    // Clone returns null for a null prefab without logging, so a failed load is reported once, by
    // LoadPrefab.
    return Clone(LoadPrefab(fullName));
}

engine::Object* Util::Clone(const engine::Object* prefab) {
    if (Missing(prefab)) return nullptr;
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) is the identity rotation.
    engine::Object* copy = engine::Object::Instantiate(*prefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    if (copy == nullptr) LogEx::E(Log::to, "Object.Instantiate() is failed !!");
    return copy;
}

engine::Transform* Util::Clone(const engine::Transform* prefab, glm::vec3 position, glm::quat rotation) {
    if (prefab == nullptr || Missing(&prefab->Owner())) return nullptr;
    engine::Object* copy = engine::Object::Instantiate(prefab->Owner(), position, rotation);
    if (copy == nullptr) {
        LogEx::E(Log::to, "Object.Instantiate() is failed !!");
        return nullptr;
    }
    return &copy->Tf();
}

// Copies local values only: under different parents the two transforms can still end up at
// different places in the world.
void Util::CopyTransform(const engine::Transform* src, engine::Transform* dest) {
    if (src == nullptr || dest == nullptr) return;
    dest->SetLocalPosition(src->LocalPosition());
    dest->SetLocalRotation(src->LocalRotation());
    dest->SetLocalScale(src->LocalScale());
}

// Position and rotation are world values while scale is local. Parenting comes first, because a
// later change of parent could move the object away from them.
void Util::TransformIdentity(engine::Transform* parent, engine::Transform* trans, glm::vec3 position,
                             glm::quat rotation, glm::vec3 scale) {
    if (trans == nullptr) return;
    Parent(parent, *trans);
    trans->SetPosition(position);
    trans->SetRotation(rotation);
    trans->SetLocalScale(scale);
}

// Parenting must come first here: keeping the world placement rewrites the local values, which
// would undo the ones set below.
void Util::TransformIdentityLocal(engine::Transform* parent, engine::Transform* trans, glm::vec3 position,
                                  glm::quat rotation, glm::vec3 scale) {
    if (trans == nullptr) return;
    Parent(parent, *trans);
    trans->SetLocalPosition(position);
    trans->SetLocalRotation(rotation);
    trans->SetLocalScale(scale);
}

void Util::SetRenderInfo(engine::Object* sceneObject, int32_t renderQueue, bool update) {
    if (Missing(sceneObject)) return;
    std::optional<int32_t> base;
    for (engine::Renderer* renderer : sceneObject->GetComponentsInChildren<engine::Renderer>(false)) {
        engine::Material& material = renderer->SharedMaterial();
        int32_t offset = 0;
        if (!base) {
            // The first renderer's queue is the reference for the later ones and has to be read
            // before it is overwritten below.
            base = material.renderQueue;
        } else if (update) {
            offset = *base - material.renderQueue;
        }
        material.renderQueue = renderQueue + offset;
        // A positive sorting order replaces the offset and moves into the queue: queue 3000 with
        // order 2 gives 3002. The order is then cleared so that it does not count twice.
        if (renderer->SortingOrder() > 0) {
            material.renderQueue = renderQueue + renderer->SortingOrder();
            renderer->SetSortingOrder(0);
        }
    }
}
