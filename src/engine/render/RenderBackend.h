// RenderBackend: where a frame's draw list is rasterised: an SDL renderer (on a window or on an
// offscreen surface) or nothing at all (headless runs).
#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RenderStats {
    int64_t commands = 0;         // draw commands in the last frame
    int64_t texturesCreated = 0;  // since start
    int64_t textureCount = 0;     // alive now
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // False for the null backend: the frame's drawing can then be skipped altogether.
    virtual bool Draws() const = 0;
    virtual glm::ivec2 OutputSize() const = 0;
    // Clears the output to `clear`, then draws the (sorted) list.
    virtual void Render(const DrawList& list, const Color& clear) = 0;
    // Shows the frame (windows only).
    virtual void Present() {}
    // The pixels of the last rendered frame; nullopt when the backend keeps none.
    virtual std::optional<Bitmap> ReadPixels() = 0;
    virtual RenderStats Stats() const { return {}; }
};

class NullRenderBackend final : public RenderBackend {
public:
    bool Draws() const override { return false; }
    glm::ivec2 OutputSize() const override { return {0, 0}; }
    void Render(const DrawList& list, const Color&) override {
        stats_.commands = static_cast<int64_t>(list.Size());
    }
    std::optional<Bitmap> ReadPixels() override { return std::nullopt; }
    RenderStats Stats() const override { return stats_; }

private:
    RenderStats stats_;
};

}  // namespace engine
