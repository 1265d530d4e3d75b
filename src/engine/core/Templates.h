// Object templates: builder functions registered by name. A template is built once, on its first
// use, into a prototype that never runs hooks and is never updated or found by searches; instances
// are deep copies of the prototype, named after the template (the last part of a "UI/Common/Fader"
// style name). A name registered twice or never registered is an error, not a crash.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Scene;

namespace detail {
class World;
}

class Templates {
public:
    // Fills the root, which exists already (named after the template), with components and children.
    using Builder = std::function<void(Object& root)>;

    explicit Templates(detail::World& world);
    ~Templates();
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    // The current runtime's templates.
    static Templates& Get();

    bool Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Names in registration order.
    std::vector<std::string> Names() const;

    // The prototype of a template, built on first use; null (with a log line) for an unknown name.
    Object* Load(std::string_view name);
    // A new instance under the parent (at the root when none), with the template's local placement.
    Object* Instantiate(std::string_view name, Object* parent = nullptr);
    bool IsPrototype(const Object& object) const;

    // Runtime use: frees every prototype.
    void Clear();

private:
    struct Entry {
        std::string name;
        Builder builder;
        Object* prototype = nullptr;
    };
    Entry* Find(std::string_view name);
    const Entry* Find(std::string_view name) const;

    detail::World& world_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> scene_;
    Object* holder_ = nullptr;
};

}  // namespace engine
