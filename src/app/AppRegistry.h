// The game's start-up registrations in one place: every subsystem's template list (and, as the
// subsystems arrive, their scenes). A fault here stops the start with a message naming it.
#pragma once

namespace engine {
class Runtime;
}

class AppRegistry {
public:
    // Throws TemplateRegistryError when a template name is registered twice or two templates share
    // an object name.
    static void RegisterAll(engine::Runtime& runtime);
};
