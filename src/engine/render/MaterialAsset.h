// MaterialAsset: a material stored as a JSON resource: {"shader": name, "renderQueue": n,
// "color": [r, g, b, a]} (all but the shader optional; colour channels 0..1).
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

class MaterialAsset {
public:
    // The material named after the resource's last path part; null (logged) when the resource is
    // missing, unreadable or names a shader the build lacks.
    static std::shared_ptr<Material> Load(std::string_view resourcePath);
};

}  // namespace engine
