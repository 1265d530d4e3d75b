// Reading materials from JSON resources.
#include "engine/render/MaterialAsset.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/io/Resources.h"

namespace engine {

// Builds a Material from a JSON resource in two stages. The resource, its shader name and the
// shader lookup are required, and a failure in any of them is logged and returns null. The queue
// and colour are optional: a missing or wrongly typed value silently leaves the Material default.
std::shared_ptr<Material> MaterialAsset::Load(std::string_view resourcePath) {
    const std::string where(resourcePath);
    auto json = Resources::LoadJson(resourcePath);
    if (!json) {
        Log::Error("cannot load the material " + where + ": " + json.Error());
        return nullptr;
    }
    const nlohmann::ordered_json& j = *json;
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string()) {
        Log::Error("the material " + where + " names no shader");
        return nullptr;
    }
    const std::string shaderName = j["shader"].get<std::string>();
    auto material = std::make_shared<Material>();
    material->shader = Shader::Find(shaderName);
    if (!material->shader) {
        Log::Error("the material " + where + " wants the shader " + shaderName + ", which this build lacks");
        return nullptr;
    }
    // "ui/fx/glow" gives "glow"; a path without a slash is used whole.
    const size_t slash = where.rfind('/');
    material->name = slash == std::string::npos ? where : where.substr(slash + 1);
    if (j.contains("renderQueue") && j["renderQueue"].is_number_integer())
        material->renderQueue = j["renderQueue"].get<int>();
    if (j.contains("color") && j["color"].is_array() && j["color"].size() == 4) {
        const auto& c = j["color"];
        // All four channels are checked before any is converted, because get<float> throws on a
        // string. Values are not clamped.
        bool numbers = true;
        for (const auto& channel : c)
            numbers = numbers && channel.is_number();
        if (numbers)
            material->color =
                Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>());
    }
    return material;
}

}  // namespace engine
