// Scenes by build index, built by registered builder functions, and their loading.
//
// Loading replaces the active scene (single mode); objects kept across loads live in the
// persistent scene. A load happens in the frame's scene-load step:
//   Load(i)        the next scene-load step activates scene i, ahead of any asynchronous load.
//   LoadAsync(i)   the first scene-load step after the request takes the progress to 0.9; if
//                  activation is allowed at that point the scene is activated in the same step,
//                  otherwise it stays at 0.9 and activates in the first scene-load step after
//                  SetAllowActivation(true). Progress is then 1 and IsDone is true. A request made
//                  during a frame's update therefore activates in the next frame at the earliest.
// Activation: the unloaded event for the old scene, its objects destroyed (their OnDisable and
// OnDestroy run), the new scene built (its creation and enable hooks run once the whole scene
// exists), then the loaded event. The first scene's own build is not reported.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Object;

namespace detail {
class World;
}

class Scene {
public:
    const std::string& Name() const { return name_; }
    // -1 for the persistent scene of objects kept across loads.
    int BuildIndex() const { return buildIndex_; }
    const std::vector<Object*>& Roots() const { return roots_; }

private:
    friend class SceneManager;
    friend class Templates;
    friend class detail::World;
    friend class Object;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<Object*> roots_;
};

class SceneLoad {
public:
    int BuildIndex() const { return buildIndex_; }
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // True when the build index is not registered: the load is done and nothing changed.
    bool Failed() const { return failed_; }
    bool AllowActivation() const { return allowActivation_; }
    void SetAllowActivation(bool allow) { allowActivation_ = allow; }

private:
    friend class SceneManager;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    bool immediate_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(detail::World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The current runtime's scene manager.
    static SceneManager& Get();

    // Registers the builder of a build index; a second registration of an index is refused.
    bool Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const;

    Scene* Active() const { return active_.get(); }
    Scene& Persistent() { return *persistent_; }
    // The active scene, then the persistent one.
    std::vector<Scene*> Loaded() const;

    void Load(int buildIndex);
    std::shared_ptr<SceneLoad> LoadAsync(int buildIndex);

    // Sent with the scene that was unloaded or loaded.
    Event<const Scene&> onUnloaded;
    Event<const Scene&> onLoaded;

    // Runtime use: builds the first scene (not reported), and runs the scene-load step.
    void StartFirst(int buildIndex);
    void Step();
    // Runtime use: destroys every scene's objects at shutdown.
    void UnloadAll();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    const Entry* Find(int buildIndex) const;
    void Activate(const Entry& entry, bool report);

    detail::World& world_;
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<SceneLoad>> queue_;
};

}  // namespace engine
