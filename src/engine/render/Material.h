// Material: how a renderer's geometry is drawn: a shader, a render queue (earlier queues draw
// first, before sorting layers are looked at), a tint, and named float values the shader reads.
// A renderer with several materials draws itself once per material, each pass with its own tint.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Shader.h"

namespace engine {

struct Material {
    // The queue of see-through geometry, which everything the game draws is.
    static constexpr int kDefaultQueue = 3000;

    Material() = default;
    Material(std::string materialName, Color tint = Color::White(), ShaderPtr materialShader = nullptr)
        : name(std::move(materialName)), color(tint), shader(std::move(materialShader)) {}

    // First, so that a renderer's queue sits beside its sorting order for the frame's scene walk.
    int renderQueue = kDefaultQueue;
    std::string name;
    Color color = Color::White();
    ShaderPtr shader;  // null: drawn plain
    std::vector<std::pair<std::string, float>> floats;

    const Color& GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    ShaderEffect Effect() const { return shader ? shader->Effect() : ShaderEffect::Plain; }

    void SetFloat(std::string_view property, float value) {
        for (auto& [key, stored] : floats) {
            if (key == property) {
                stored = value;
                return;
            }
        }
        floats.emplace_back(std::string(property), value);
    }
    // 0 for a property never set.
    float GetFloat(std::string_view property) const {
        for (const auto& [key, stored] : floats) {
            if (key == property) return stored;
        }
        return 0.0f;
    }
};

}  // namespace engine
