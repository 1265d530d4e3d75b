// SettingsColor: an engine colour as the settings assets write it, {"r": 1, "g": 0.5, "b": 0, "a": 1}.
#pragma once

#include "engine/render/Color.h"

struct SettingsColor : engine::Color {
    using engine::Color::Color;
    constexpr SettingsColor() = default;
    constexpr SettingsColor(const engine::Color& color) : engine::Color(color) {}

    template <class Self, class Visitor>
    static void JsonFieldsOf(Self& self, Visitor& visit) {
        visit("r", self.r);
        visit("g", self.g);
        visit("b", self.b);
        visit("a", self.a);
    }
};
