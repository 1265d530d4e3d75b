// Scene-object helpers: instances, parenting with layer copies, resets and child look-ups.
#include "foundation/SceneObjectEx.h"

#include "engine/core/Templates.h"
#include "foundation/LogEx.h"

namespace {

// Only the child object takes the layer; its descendants keep their own.
void Adopt(engine::Object* object, engine::Object* child, bool keepWorld) {
    if (object == nullptr || child == nullptr) {
        LogEx::E(Log::Check, "SceneObjectEx: parenting needs both objects");
        return;
    }
    child->SetParent(object, keepWorld);
    child->SetLayer(object->Layer());
}

engine::Object* Copy(const engine::Object* tmpl, engine::Object* parent) {
    if (tmpl == nullptr) {
        LogEx::E(Log::Check, "SceneObjectEx: no template to make an instance of");
        return nullptr;
    }
    return engine::Object::Instantiate(*tmpl, parent);
}

}  // namespace

engine::Object* SceneObjectEx::MakeInstance(const engine::Object* tmpl, engine::Transform* parent) {
    // Stops a null template before its Parent() is read below; Copy logs the error and returns
    // null.
    if (tmpl == nullptr) return Copy(tmpl, nullptr);
    engine::Object* holder = parent ? &parent->Owner() : nullptr;
    // A registered template's prototype sits in the template store, which is no place for a copy.
    if (holder == nullptr && !engine::Templates::Get().IsPrototype(*tmpl)) holder = tmpl->Parent();
    return Copy(tmpl, holder);
}

engine::Object* SceneObjectEx::MakeInstanceWithActivate(const engine::Object* tmpl,
                                                        engine::Transform* parent) {
    engine::Object* instance = MakeInstance(tmpl, parent);
    // Activates the copy only; the template keeps its own active state.
    if (instance != nullptr) instance->SetActive(true);
    return instance;
}

engine::Object* SceneObjectEx::NewChild(engine::Object* parent, const engine::Object* tmpl) {
    engine::Object* instance = Copy(tmpl, nullptr);
    // The copy is made without a parent and attached afterwards, so it keeps its world placement,
    // where MakeInstance places it in the parent's local space. With a null parent Adopt logs an
    // error and the copy is still returned, unattached.
    if (instance != nullptr) Adopt(parent, instance, true);
    return instance;
}

engine::Object* SceneObjectEx::NewUIChild(engine::Object* parent, const engine::Object* tmpl) {
    engine::Object* instance = Copy(tmpl, nullptr);
    if (instance != nullptr) Adopt(parent, instance, false);
    return instance;
}

engine::Transform* SceneObjectEx::AppendChild(engine::Transform& tf, std::string_view name) {
    engine::Object* child = engine::Object::Create(std::string(name));
    // Keeps the new object at the world origin: under an unrotated, unscaled parent at x = 5 its
    // local x becomes -5. Unlike Adopt, this copies no layer.
    child->SetParent(&tf.Owner(), true);
    return &child->Tf();
}

void SceneObjectEx::Add3DChild(engine::Object* object, engine::Object* child) {
    Adopt(object, child, true);
}

void SceneObjectEx::AddUIChild(engine::Object* object, engine::Object* child) {
    Adopt(object, child, false);
}

void SceneObjectEx::ResetTransform(engine::Transform& tf, engine::Transform* parent) {
    if (parent != nullptr) tf.Owner().SetParent(&parent->Owner(), true);
    // Has to follow the parenting, which rewrites the local values to hold the world placement;
    // the reset then puts the object exactly on its parent.
    tf.ResetLocal();
}

void SceneObjectEx::ResetTransform(engine::Object* object) {
    if (object != nullptr) object->Tf().ResetLocal();
}

void SceneObjectEx::ResetTransform(engine::Object* object, engine::Object* parent) {
    // A null parent is refused here, while the transform overload takes it as a reset in place.
    if (object == nullptr || parent == nullptr) {
        LogEx::E(Log::Check, "SceneObjectEx: ResetTransform needs both objects");
        return;
    }
    ResetTransform(object->Tf(), &parent->Tf());
    object->SetLayer(parent->Layer());
}

engine::Object* SceneObjectEx::FindChild(const engine::Object* object, std::string_view name) {
    return object ? object->Find(name) : nullptr;
}

engine::Object* SceneObjectEx::FindChild(const engine::Component* component, std::string_view name) {
    return component ? FindChild(component->Owner(), name) : nullptr;
}

engine::Transform* SceneObjectEx::FindDeepChild(engine::Transform& tf, std::string_view name) {
    // The whole path has to match below one object. For "Headline/Text" under a child A, the
    // look-up here fails, then the call for A finds it.
    if (engine::Object* found = tf.Owner().Find(name)) return &found->Tf();
    for (engine::Object* child : tf.Owner().Children()) {
        // A destroyed child can still be listed, so its subtree is passed over.
        if (child->IsDestroyed()) continue;
        if (engine::Transform* found = FindDeepChild(child->Tf(), name)) return found;
    }
    return nullptr;
}
