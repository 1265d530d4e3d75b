// The build's shaders and their look-up by name.
#include "engine/render/Shader.h"

namespace engine {

const std::vector<ShaderPtr>& Shader::BuiltIn() {
    // Constant for the whole process: nothing of a run's state lives here.
    static const std::vector<ShaderPtr> shaders = {
        std::make_shared<const Shader>(kDefault, ShaderEffect::Plain),
        std::make_shared<const Shader>(kFill, ShaderEffect::Fill),
        std::make_shared<const Shader>(kFillOutline, ShaderEffect::FillOutline),
        std::make_shared<const Shader>(kBlur, ShaderEffect::Blur),
        std::make_shared<const Shader>(kGreyscale, ShaderEffect::Greyscale),
    };
    return shaders;
}

ShaderPtr Shader::Find(std::string_view name) {
    for (const ShaderPtr& shader : BuiltIn()) {
        if (shader->Name() == name) return shader;
    }
    return nullptr;
}

}  // namespace engine
