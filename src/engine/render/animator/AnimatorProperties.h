// AnimatorProperties: the properties animator clips may key, by name, each a way of writing a
// float into an object. Built in: "scale" (uniform local scale), "scale.x", "scale.y", "scale.z",
// "position.x", "position.y", "position.z" (local position), "rotation.z" (local angle, degrees),
// "active" (active while the value is 0.5 or more) and "alpha" (a canvas group's, else a UI
// graphic's, a sprite's or a skeleton's). More can be registered.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

class AnimatorProperties {
public:
    using Writer = std::function<void(Object& target, float value)>;

    // Adds or replaces a property.
    static void Register(std::string name, Writer writer);
    // Null for a name nobody registered.
    static const Writer* Find(std::string_view name);
};

}  // namespace engine
