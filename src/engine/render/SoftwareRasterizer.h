// SoftwareRasterizer: the fast path of the offscreen renderer. Clears, plain rectangles and
// axis-aligned textured quads are blended straight into the surface's pixels from premultiplied
// copies of the textures (scaled copies are made once per drawn size and kept while in use);
// what it does not take (meshes, huge or too many new scalings) is left to SDL's renderer.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextureSource;

class SoftwareRasterizer {
public:
    // New scaled copies made in one frame before the rest goes to SDL.
    static constexpr int kScalingsPerFrame = 256;
    static constexpr int64_t kKeepFrames = 600;

    // ARGB8888 pixels, rows top to bottom, `pitch` pixels apart.
    void SetTarget(uint32_t* pixels, int width, int height, int pitch);
    void BeginFrame();
    // The whole target, or an area (screen pixels, y up), set to a colour without blending.
    void Clear(const Color& color);
    void Clear(const Rect& area, const Color& color);
    // False when the quad is left to SDL.
    bool DrawQuad(const DrawCommand& command);
    size_t TextureCount() const { return base_.size() + scaled_.size(); }
    void DropUnused();
    void DropAll();

private:
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> data;  // premultiplied ARGB8888
        // Per row, the first and one past the last pixel that is not fully clear: blending skips
        // the clear margins (text runs and round sprites have wide ones).
        std::vector<std::pair<uint16_t, uint16_t>> rows;
        int64_t lastUsed = 0;
        bool failed = false;
    };
    struct BaseKey {
        uint64_t id;
        uint32_t variant;
        bool operator==(const BaseKey&) const = default;
    };
    struct BaseHash {
        size_t operator()(const BaseKey& k) const {
            return std::hash<uint64_t>()(k.id * 1000003ull ^ k.variant);
        }
    };
    struct ScaledKey {
        uint64_t id;
        uint32_t variant;
        int sx, sy, sw, sh, w, h;
        bool flipX, flipY;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const {
            uint64_t h = k.id * 1000003ull ^ k.variant;
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h})
                h = h * 31 + static_cast<uint64_t>(v);
            return std::hash<uint64_t>()(h * 4 + (k.flipX ? 1 : 0) + (k.flipY ? 2 : 0));
        }
    };

    const Pixels& Base(const TextureSource& source, uint32_t variant);
    const Pixels* Scaled(const Pixels& base, const ScaledKey& key);
    IntRect TargetClip(const DrawCommand& command) const;
    static void MeasureRows(Pixels& pixels);

    uint32_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int pitch_ = 0;
    int64_t frame_ = 0;
    int scalingsThisFrame_ = 0;
    std::unordered_map<BaseKey, Pixels, BaseHash> base_;
    std::unordered_map<ScaledKey, Pixels, ScaledHash> scaled_;
};

}  // namespace engine
