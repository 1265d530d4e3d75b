// Scene registration, loading and activation.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

namespace engine {

// The manager owns the persistent scene and the world only gets a pointer to it.
SceneManager::SceneManager(detail::World& world) : world_(world), persistent_(std::make_unique<Scene>()) {
    persistent_->name_ = "KeptAcrossLoads";
    persistent_->buildIndex_ = -1;
    world_.SetPersistentScene(persistent_.get());
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Runtime::Current().Scenes(); }

// Negative indices are refused, which keeps -1 free for the persistent scene. An empty builder is
// accepted and gives an empty scene.
bool SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (buildIndex < 0 || Find(buildIndex)) {
        Log::Error("scene build index refused (negative or registered twice): " + std::to_string(buildIndex));
        return false;
    }
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
    return true;
}

bool SceneManager::IsRegistered(int buildIndex) const { return Find(buildIndex) != nullptr; }

// The result points into entries_, so it holds only until the next registration.
const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.buildIndex == buildIndex; });
    return it == entries_.end() ? nullptr : &*it;
}

std::vector<Scene*> SceneManager::Loaded() const {
    std::vector<Scene*> scenes;
    if (active_) scenes.push_back(active_.get());
    scenes.push_back(persistent_.get());
    return scenes;
}

// The index is not checked here; an unregistered one is logged when the scene-load step reaches
// it.
void SceneManager::Load(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex_ = buildIndex;
    load->immediate_ = true;
    // A plain load goes ahead of pending asynchronous ones, as it would interrupt them.
    queue_.insert(queue_.begin(), load);
}

std::shared_ptr<SceneLoad> SceneManager::LoadAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->buildIndex_ = buildIndex;
    queue_.push_back(load);
    return load;
}

void SceneManager::StartFirst(int buildIndex) {
    // The fallback is used silently when no scenes are registered at all. If others are
    // registered, a missing index is logged as an error first.
    static const Entry boot{0, "Boot", [](Scene&) {}};
    const Entry* entry = Find(buildIndex);
    if (!entry) {
        if (!entries_.empty()) Log::Error("first scene is not registered: " + std::to_string(buildIndex));
        entry = &boot;
    }
    Activate(*entry, false);
}

// The loop goes round again only after dropping an unregistered load, so a bad request does not
// cost the next one a frame. Otherwise a step ends after one activation or at a load that must
// wait.
void SceneManager::Step() {
    // One load per step: the head of the queue, if it is ready to activate.
    while (!queue_.empty()) {
        std::shared_ptr<SceneLoad> load = queue_.front();
        const Entry* entry = Find(load->buildIndex_);
        if (!entry) {
            Log::Error("scene is not in the build: " + std::to_string(load->buildIndex_));
            load->failed_ = true;
            load->done_ = true;
            queue_.erase(queue_.begin());
            continue;
        }
        if (!load->immediate_) {
            load->progress_ = std::max(load->progress_, 0.9f);
            // The load stays at the head, so asynchronous loads behind it wait too, even if they
            // may activate. Only a plain Load gets past, by being put in front.
            if (!load->allowActivation_) return;
        }
        // Removed before activation, because a builder or hook may call Load, which inserts at the
        // front; erasing afterwards would drop that new request.
        queue_.erase(queue_.begin());
        // The entry may move if a scene builder registers scenes: activate from a copy.
        Entry copy = *entry;
        Activate(copy, true);
        load->progress_ = 1.0f;
        load->done_ = true;
        return;
    }
}

void SceneManager::Activate(const Entry& entry, bool report) {
    if (active_) {
        if (report) onUnloaded.Invoke(*active_);
        // The old objects must be gone before active_ is replaced below, since that frees the
        // Scene they live in.
        world_.DestroyNow(*active_);
    }
    auto scene = std::make_unique<Scene>();
    scene->name_ = entry.name;
    scene->buildIndex_ = entry.buildIndex;
    active_ = std::move(scene);
    world_.SetTargetScene(active_.get());
    world_.BeginBuild();
    try {
        if (entry.builder) entry.builder(*active_);
    } catch (...) {
        // A failing builder does not undo the load. Whatever it created stays in the new active
        // scene, EndBuild still closes the build, and the loaded event is still sent.
        Runtime::Current().ReportException("scene builder " + entry.name, std::current_exception());
    }
    world_.EndBuild();
    if (report) onLoaded.Invoke(*active_);
}

void SceneManager::UnloadAll() {
    // Dropped requests are not marked done, so a caller holding such a SceneLoad sees IsDone stay
    // false.
    queue_.clear();
    if (active_) world_.DestroyNow(*active_);
    world_.DestroyNow(*persistent_);
}

}  // namespace engine
