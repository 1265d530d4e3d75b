// SceneObjectEx: stateless helpers on scene objects, transforms and components: instances of
// templates under a holder, placement resets, child objects, and components found by child path.
//
// A child path is a name relative to an object ("Headline/Text" walks one level per part); at each
// level the first child of that name in index order wins. Default parenting keeps the world
// placement, local parenting keeps the local values (what UI objects need for their layout).
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "foundation/LogEx.h"
#include "foundation/NamedMembers.h"

// What SceneObjectEx::Set writes into a component of type T. Only images (their sprite) and text
// widgets (their text) take a value; every other type is left alone. A value of the wrong kind is
// taken as none: an image loses its sprite. The text widget's specialization lives beside the
// widget (ui/text/UIText.h), since this layer knows nothing of the UI framework.
template <class T, class Enable = void>
struct SceneObjectSetter {
    template <class V>
    static void Apply(T& /*component*/, const V& /*value*/) {}
};

template <class T>
struct SceneObjectSetter<T, std::enable_if_t<std::is_base_of_v<engine::Image, T>>> {
    template <class V>
    static void Apply(T& image, const V& value) {
        if constexpr (std::is_convertible_v<const V&, engine::SpritePtr>) {
            image.SetSprite(engine::SpritePtr(value));
        } else {
            image.SetSprite(nullptr);
        }
    }
};

class SceneObjectEx {
public:
    // --- instances ---

    // A copy of the template placed in the parent's local space (the template's local values kept,
    // its world placement not). Without a parent the copy goes under the template's own parent, so
    // a template kept under a holder gives a sibling; a registered template's prototype has none
    // and its copy stands at the root. Null, with an error line, for a missing template.
    static engine::Object* MakeInstance(const engine::Object* tmpl, engine::Transform* parent);
    template <class T>
    static T* MakeInstance(const engine::Object* tmpl) {
        return Get<T>(MakeInstance(tmpl, nullptr));
    }
    template <class T>
    static T* MakeInstance(const engine::Object* tmpl, engine::Transform* parent) {
        return Get<T>(MakeInstance(tmpl, parent));
    }
    // MakeInstance, then the new object is set active (templates may be kept inactive).
    static engine::Object* MakeInstanceWithActivate(const engine::Object* tmpl, engine::Transform* parent);
    template <class T>
    static T* MakeInstanceWithActivate(const engine::Object* tmpl, engine::Transform* parent) {
        return Get<T>(MakeInstanceWithActivate(tmpl, parent));
    }
    // A copy of the template parented by default parenting and given the parent's layer.
    static engine::Object* NewChild(engine::Object* parent, const engine::Object* tmpl);
    // The same with local parenting: a screen keeps its anchored layout values under its canvas.
    static engine::Object* NewUIChild(engine::Object* parent, const engine::Object* tmpl);
    // A new empty object of that name, made at the world origin and parented by default parenting.
    static engine::Transform* AppendChild(engine::Transform& tf, std::string_view name);
    // Parents the child by default (3D) or local (UI) parenting and gives it the object's layer.
    static void Add3DChild(engine::Object* object, engine::Object* child);
    static void AddUIChild(engine::Object* object, engine::Object* child);

    // --- placement ---

    // Parents to the parent when one is given (default parenting), then local position 0, local
    // rotation identity, local scale 1.
    static void ResetTransform(engine::Transform& tf, engine::Transform* parent);
    static void ResetTransform(engine::Object* object);
    // Parents, resets and gives the object the parent's layer.
    static void ResetTransform(engine::Object* object, engine::Object* parent);

    // --- look-ups ---

    static engine::Object* FindChild(const engine::Object* object, std::string_view name);
    static engine::Object* FindChild(const engine::Component* component, std::string_view name);
    // The child path under the transform when it finds something; otherwise each direct child in
    // index order is searched the same way (its own child path first, then deeper), so a direct
    // child wins over deeper matches and an earlier child's whole subtree over a later child's.
    static engine::Transform* FindDeepChild(engine::Transform& tf, std::string_view name);

    // --- components ---

    template <class T>
    static T* Get(const engine::Object* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The T of the object at the child path; null when there is no such child or it has no T.
    template <class T>
    static T* Get(const engine::Object* object, std::string_view name) {
        return Get<T>(FindChild(object, name));
    }
    template <class T>
    static T* Get(const engine::Transform& tf, std::string_view name) {
        return Get<T>(FindChild(&tf.Owner(), name));
    }
    template <class T>
    static T* Get(const engine::Component* component, std::string_view name) {
        return Get<T>(FindChild(component, name));
    }
    template <class T>
    static T* GetDeep(engine::Object* object, std::string_view name) {
        if (object == nullptr) return nullptr;
        engine::Transform* found = FindDeepChild(object->Tf(), name);
        return found ? Get<T>(&found->Owner()) : nullptr;
    }
    template <class T>
    static T* GetDeep(const engine::Component* component, std::string_view name) {
        return component ? GetDeep<T>(component->Owner(), name) : nullptr;
    }
    // The object's T, added when missing.
    template <class T>
    static T* AddIf(engine::Object* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    // AddIf on the object at the child path; null (and nothing added) when there is no such child.
    template <class T>
    static T* AddIf(engine::Object* object, std::string_view name) {
        return AddIf<T>(FindChild(object, name));
    }
    // Writes value into the T at the child path (see SceneObjectSetter); nothing changes when there
    // is none. Returns the object for chaining.
    template <class T, class V>
    static engine::Object* Set(engine::Object* object, std::string_view path, const V& value) {
        if (T* component = Get<T>(object, path)) SceneObjectSetter<T>::Apply(*component, value);
        return object;
    }
    // Stores the component in the owner's field named like the component's object, case ignored,
    // as the owner lists its fields in NamedFieldList() (see NamedMembers.h). A missing component,
    // no such field or a field of another type is an error line, and nothing changes.
    template <class TOwner, class TComp>
    static void BindObjFieldToComponent(TOwner& owner, TComp* component) {
        static_assert(
            requires { TOwner::NamedFieldList(); }, "the owner lists no fields (NamedFieldList)");
        const std::string& ownerType = engine::ShortTypeName<TOwner>();
        if (component == nullptr) {
            LogEx::E(Log::to, "BindObjFieldToComponent: no {0} to bind on {1}",
                     engine::ShortTypeName<TComp>(), ownerType);
            return;
        }
        const std::string& name = component->Owner()->Name();
        for (const NamedField<TOwner>& field : TOwner::NamedFieldList()) {
            if (!EqualsIgnoringCase(field.name, name)) continue;
            if (!field.store(owner, component))
                LogEx::E(Log::to, "BindObjFieldToComponent: the field {0} of {1} takes no {2}", field.name,
                         ownerType, engine::ShortTypeName<TComp>());
            return;
        }
        LogEx::E(Log::to, "BindObjFieldToComponent: {0} has no field named {1}", ownerType, name);
    }
};
