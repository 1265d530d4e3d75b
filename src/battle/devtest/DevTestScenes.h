// DevTestScenes: the developer test scenes of projectile motion and target sensing, one per
// prototype, each built into the current scene by name. The shell decides when one may be shown
// (only under the developer flags); this list only knows how to lay each one out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace devtest {

class DevTestScenes {
public:
    // The scene names, which are the names of the prototypes they show.
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    // The names joined by ", " for messages.
    static std::string NameList();
    // Builds the named scene (a camera, the prototype, its target and props) under a new root
    // object, and returns the root; null for a name not in Names().
    static engine::Object* Build(std::string_view name);
};

}  // namespace devtest
