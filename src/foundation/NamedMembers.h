// Members a class lets the game reach by name, since C++ cannot look them up on its own: methods
// without arguments (Tools::Execute, Tools::BroadcastAll) and reference fields
// (SceneObjectEx::BindObjFieldToComponent), and delegates that know the names of their entries
// (Tools::DumpDelegates). A class lists its members in static tables of its own; the tables are
// fixed when compiling, so nothing here holds state.
//
//   class Pan_Shop : public engine::Component, public NamedMethods<Pan_Shop> {
//   public:
//       static std::span<const NamedMethod<Pan_Shop>> NamedMethodList() {
//           static constexpr NamedMethod<Pan_Shop> list[] = {{"OnRefresh", &Pan_Shop::OnRefresh}};
//           return list;
//       }
//       static std::span<const NamedField<Pan_Shop>> NamedFieldList() {
//           static constexpr NamedField<Pan_Shop> list[] = {FieldOf<&Pan_Shop::btnClose>("btnClose")};
//           return list;
//       }
//   };
#pragma once

#include <cctype>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// A method without arguments, under the name it is called by.
template <class T>
struct NamedMethod {
    std::string_view name;
    void (T::*method)();
};

// What Tools::Execute and Tools::BroadcastAll look for on a component.
class INamedMethods {
public:
    virtual ~INamedMethods() = default;
    // Calls the listed method of exactly that name; false when none is listed. Two methods listed
    // under one name throw std::logic_error, as an ambiguous match.
    virtual bool CallNamed(std::string_view name) = 0;

protected:
    template <class T>
    static bool CallListed(T& self, std::span<const NamedMethod<T>> list, std::string_view name) {
        const NamedMethod<T>* found = nullptr;
        for (const NamedMethod<T>& entry : list) {
            if (entry.name != name) continue;
            if (found != nullptr) throw std::logic_error("Ambiguous match found for " + std::string(name));
            found = &entry;
        }
        if (found == nullptr) return false;
        (self.*(found->method))();
        return true;
    }
};

// The usual way in: Self lists its methods in a static NamedMethodList(). A class derived from
// such a class overrides CallNamed with its own list first and then its base's.
template <class Self>
class NamedMethods : public INamedMethods {
public:
    bool CallNamed(std::string_view name) override {
        return CallListed<Self>(static_cast<Self&>(*this), Self::NamedMethodList(), name);
    }
};

// A reference field, under its name: the store function puts a component into it when the
// component is of the field's type (or null), and answers false for any other type.
template <class Owner>
struct NamedField {
    std::string_view name;
    bool (*store)(Owner& owner, engine::Component* component);
};

namespace foundation_detail {

template <class M>
struct RefMember;
template <class O, class C>
struct RefMember<engine::Ref<C> O::*> {
    using Owner = O;
    using Target = C;
};

}  // namespace foundation_detail

// The table entry of the engine::Ref member Member.
template <auto Member>
constexpr NamedField<typename foundation_detail::RefMember<decltype(Member)>::Owner> FieldOf(
    std::string_view name) {
    using Traits = foundation_detail::RefMember<decltype(Member)>;
    return {name, [](typename Traits::Owner& owner, engine::Component* component) {
                auto* typed = dynamic_cast<typename Traits::Target*>(component);
                if (component != nullptr && typed == nullptr) return false;
                owner.*Member = typed;
                return true;
            }};
}

// Names compared the way field look-ups ignore case (ASCII letters).
inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A multicast delegate whose entries keep the names a diagnostic prints (Tools::DumpDelegates):
// the target's name, empty for an entry without one, and the method's.
template <class... A>
class NamedDelegate {
public:
    struct Entry {
        std::string target;
        std::string method;
        std::function<void(A...)> call;
    };

    void Add(std::string target, std::string method, std::function<void(A...)> call) {
        entries_.push_back({std::move(target), std::move(method), std::move(call)});
    }
    // Every entry in the order added.
    void Invoke(A... args) const {
        for (const Entry& entry : entries_)
            if (entry.call) entry.call(args...);
    }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The delegate's own method: that of its last entry ("" when empty).
    std::string_view Method() const { return entries_.empty() ? std::string_view() : entries_.back().method; }

private:
    std::vector<Entry> entries_;
};
