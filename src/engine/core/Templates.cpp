// Template registry and prototypes.
#include "engine/core/Templates.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Gives the object name for a template path: "ui/menu/Button" becomes "Button", and a name without
// a slash is returned whole. The result is a view into the argument.
std::string_view LastPart(std::string_view name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

Templates::Templates(detail::World& world) : world_(world) {}

Templates::~Templates() { Clear(); }

Templates& Templates::Get() { return Runtime::Current().TemplateStore(); }

// Matches the whole name exactly. The pointer is valid only until another template is registered,
// as entries_ may then move.
Templates::Entry* Templates::Find(std::string_view name) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    return it == entries_.end() ? nullptr : &*it;
}

const Templates::Entry* Templates::Find(std::string_view name) const {
    return const_cast<Templates*>(this)->Find(name);
}

// A duplicate name leaves the first registration as it was. The builder does not run here but in
// the first Load.
bool Templates::Register(std::string name, Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("a template needs a name and a builder");
        return false;
    }
    if (Find(name)) {
        Log::Error("template registered twice: " + name);
        return false;
    }
    entries_.push_back({std::move(name), std::move(builder), nullptr});
    return true;
}

bool Templates::Has(std::string_view name) const { return Find(name) != nullptr; }

std::vector<std::string> Templates::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
}

// Returns the shared prototype itself and not a copy; it is built on first use and reused while it
// is alive. Instantiate is the way to get a separate object.
Object* Templates::Load(std::string_view name) {
    Entry* entry = Find(name);
    if (!entry) {
        Log::Error("no template named " + std::string(name));
        return nullptr;
    }
    if (entry->prototype && entry->prototype->IsAlive()) return entry->prototype;

    // Remembered so that both ways out of the build restore it; otherwise objects created later
    // would land in the template scene.
    Scene* previous = world_.TargetScene();
    if (!scene_) {
        scene_ = std::make_unique<Scene>();
        scene_->name_ = "Templates";
        // Differs from the persistent scene's -1 and from registered scenes, which are never
        // negative.
        scene_->buildIndex_ = -2;
        world_.SetTargetScene(scene_.get());
        world_.BeginPrototypes();
        holder_ = Object::Create("Templates");
        holder_->SetActive(false);  // prototypes are never active in the hierarchy
        world_.EndPrototypes();
    }
    // Needed even though the block above also sets it, because that block runs only for the first
    // template built.
    world_.SetTargetScene(scene_.get());
    world_.BeginPrototypes();
    Object* root = nullptr;
    try {
        root = Object::Create(std::string(LastPart(entry->name)), holder_);
        entry->builder(*root);
    } catch (...) {
        world_.EndPrototypes();
        world_.SetTargetScene(previous);
        Runtime::Current().ReportException("template " + entry->name, std::current_exception());
        // A partly built prototype is discarded and not stored, so a later Load runs the builder
        // again. root is still null if creating it was what threw.
        if (root) Object::Destroy(root);
        return nullptr;
    }
    world_.EndPrototypes();
    world_.SetTargetScene(previous);
    // The builder looked up the entry by pointer; registering inside a builder may have moved it.
    entry = Find(name);
    entry->prototype = root;
    return root;
}

Object* Templates::Instantiate(std::string_view name, Object* parent) {
    Object* prototype = Load(name);
    // Load has already reported the reason, so nothing more is logged here.
    if (!prototype) return nullptr;
    return world_.Clone(*prototype, parent);
}

bool Templates::IsPrototype(const Object& object) const {
    // Decided by scene and not by searching the entries, so the holder object counts as well.
    // Before the first Load there is no template scene and the answer is false.
    return scene_ && object.GetScene() == scene_.get();
}

// Pointers to prototypes are dropped before their objects are destroyed. Names and builders stay
// registered, so a later Load can build again. A second call finds no scene and does nothing,
// which matters because the destructor calls this too.
void Templates::Clear() {
    for (Entry& entry : entries_) entry.prototype = nullptr;
    if (scene_) {
        world_.DestroyNow(*scene_);
        scene_.reset();
        holder_ = nullptr;
    }
}

}  // namespace engine
