// Material: one drawing pass of a renderer's geometry with its own tint, so that a renderer with
// several materials draws itself once per material and each pass can fade on its own.
#pragma once

#include <string>

#include "engine/render/Color.h"

namespace engine {

struct Material {
    std::string name;
    Color color = Color::White();

    const Color& GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
