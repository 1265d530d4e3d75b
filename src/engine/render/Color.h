// Colours: linear RGBA in 0..1 floats, as renderers, images and texts hold them, with the hex and
// name parsing the rich-text tags and the sprite atlases use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    // 0..255 channels.
    static Color FromRgba8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);
    // "#rgb", "#rrggbb" or "#rrggbbaa" (the '#' is optional); nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // One of the colour names rich text accepts ("lime", "red", "orange", ...), without case.
    static std::optional<Color> FromName(std::string_view name);
    // A hex code or a name.
    static std::optional<Color> Parse(std::string_view text);

    // "#rrggbbaa".
    std::string ToHex() const;
    // Channels clamped to 0..255 and rounded.
    uint8_t R8() const;
    uint8_t G8() const;
    uint8_t B8() const;
    uint8_t A8() const;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color& o) const = default;

    static Color Lerp(const Color& from, const Color& to, float t);
};

}  // namespace engine
