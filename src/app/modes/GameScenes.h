// GameScenes: the eight scenes of the build, at the build indices of GameScene, each with its game
// mode. The first scene also makes the managers that live for the whole run.
#pragma once

namespace engine {
class Runtime;
class SceneManager;
}  // namespace engine

class GameScenes {
public:
    // Registers the scene builders; an index registered twice is an error (std::logic_error).
    static void Register(engine::SceneManager& scenes);
    // The boot's templates (the title panel) and the scenes: the executable and the tests call it
    // after the registration lists of AppRegistry.
    static void RegisterAll(engine::Runtime& runtime);
};
