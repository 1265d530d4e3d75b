// Shader: a drawing effect by name, the handful the engine's drawing knows: plain, a flat fill over
// a figure, fill with an outline, a blur of what lies behind, and greyscale. A material points at
// one; an object loaded with its own copies (a bundle) is bound to the running build's by name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderEffect : uint8_t { Plain, Fill, FillOutline, Blur, Greyscale };

class Shader {
public:
    // The build's shaders. Names follow the folders a content author sees them in.
    static constexpr const char* kDefault = "Sprites/Default";
    static constexpr const char* kFill = "Skeleton/Fill";
    static constexpr const char* kFillOutline = "Skeleton/FillOutline";
    static constexpr const char* kBlur = "UI/GaussianBlur";
    static constexpr const char* kGreyscale = "UI/Greyscale";

    Shader(std::string name, ShaderEffect effect) : name_(std::move(name)), effect_(effect) {}

    const std::string& Name() const { return name_; }
    ShaderEffect Effect() const { return effect_; }

    // The running build's shader of that name; null for a name it does not have.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    static const std::vector<std::shared_ptr<const Shader>>& BuiltIn();

private:
    std::string name_;
    ShaderEffect effect_;
};

using ShaderPtr = std::shared_ptr<const Shader>;

}  // namespace engine
