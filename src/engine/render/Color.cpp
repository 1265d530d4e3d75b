// Colour parsing and conversions.
#include "engine/render/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Converts colours between 0..1 floats, bytes, hex codes and names. Text enters through Parse,
// which picks the hex or the name reader; both build their result from bytes with FromRgba8. The
// way back runs through ToByte, which clamps and rounds, so ToHex and the byte getters agree with
// each other. Text that cannot be read yields nullopt rather than a default colour.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t ToByte(float channel) {
    float clamped = std::clamp(channel, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(clamped * 255.0f));
}

// The colour is packed as 0xRRGGBB without alpha. Names must be lower case, since FromName lowers
// its input before comparing.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// The names rich text accepts, with the values players of such games expect.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

}  // namespace

Color Color::FromRgba8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Checking the digits up front means the helpers below never see the -1 of a bad digit.
    for (char c : text) {
        if (HexDigit(c) < 0) return std::nullopt;
    }
    // Two digits make one byte: "a5" is 10 * 16 + 5 = 165.
    auto pair = [&](size_t at) {
        return static_cast<uint8_t>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
    };
    // Multiplying by 17 doubles the digit: "8" becomes 0x88 = 136, and "f" becomes 255, so full
    // intensity is reached.
    auto single = [&](size_t at) { return static_cast<uint8_t>(HexDigit(text[at]) * 17); };
    // The digit count alone picks the form. Four digits are the short form with alpha; an empty
    // text or any other length is refused.
    switch (text.size()) {
        case 3:
            return FromRgba8(single(0), single(1), single(2));
        case 4:
            return FromRgba8(single(0), single(1), single(2), single(3));
        case 6:
            return FromRgba8(pair(0), pair(2), pair(4));
        case 8:
            return FromRgba8(pair(0), pair(2), pair(4), pair(6));
        default:
            return std::nullopt;
    }
}

std::optional<Color> Color::FromName(std::string_view name) {
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& entry : kNamedColors) {
        if (lower == entry.name) {
            // Orange, 0xffa500, unpacks to 255, 165, 0; alpha takes its default of 255.
            return FromRgba8((entry.rgb >> 16) & 0xff, (entry.rgb >> 8) & 0xff, entry.rgb & 0xff);
        }
    }
    return std::nullopt;
}

std::optional<Color> Color::Parse(std::string_view text) {
    // A leading '#' settles it: a malformed code is not tried as a name afterwards.
    if (!text.empty() && text.front() == '#') return FromHex(text);
    if (auto named = FromName(text)) return named;
    return std::nullopt;
}

std::string Color::ToHex() const {
    // Room for '#', eight digits and the terminating zero.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", R8(), G8(), B8(), A8());
    return buffer;
}

uint8_t Color::R8() const {
    return ToByte(r);
}
uint8_t Color::G8() const {
    return ToByte(g);
}
uint8_t Color::B8() const {
    return ToByte(b);
}
uint8_t Color::A8() const {
    return ToByte(a);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    // With t clamped the result never goes beyond either end colour.
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace engine
