// SdlRenderBackend: rasterises draw lists with an SDL renderer, either on a window (accelerated
// when the system has it, software otherwise) or on an offscreen surface with SDL's software
// renderer, which needs no display at all (screenshots, tests, benchmarks). On the surface, quads
// take a faster direct path (SoftwareRasterizer) and meshes go through SDL. Textures are made from
// their sources when first drawn and dropped when unused for a while. A blur command blurs the
// pixels already drawn in its rectangle: in place on the surface, through a read-back and a
// streaming texture on a window.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelBlur.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderBackend final : public RenderBackend {
public:
    // Frames a texture may go undrawn before it is freed.
    static constexpr int64_t kTextureKeepFrames = 600;

    // Throw std::runtime_error with SDL's reason when the renderer cannot be made.
    static std::unique_ptr<SdlRenderBackend> ForWindow(SDL_Window* window);
    static std::unique_ptr<SdlRenderBackend> Offscreen(int width, int height);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    bool Draws() const override { return true; }
    glm::ivec2 OutputSize() const override;
    void Render(const DrawList& list, const Color& clear) override;
    void Present() override;
    std::optional<Bitmap> ReadPixels() override;
    RenderStats Stats() const override;

    // Offscreen only: a new surface size (the old frame is lost).
    void ResizeOffscreen(int width, int height);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;  // null: the source could not be made; not retried
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };
    struct Key {
        uint64_t id;
        uint32_t variant;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.id * 1000003ull ^ k.variant); }
    };

    SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    void CreateSoftware(int width, int height);
    const Texture* Resolve(const TextureSource& source, uint32_t variant);
    void SetClip(const DrawCommand& command, int height);
    void DropUnused();
    void DestroyTextures();
    // The command's rectangle in pixel rows top to bottom, cut to its clip and the output.
    IntRect BlurArea(const DrawCommand& command, glm::ivec2 output) const;
    void BlurOnWindow(const IntRect& area, int radius);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // offscreen only
    // Offscreen: quads are blended straight into the surface, the rest goes through SDL.
    std::unique_ptr<SoftwareRasterizer> direct_;
    uint32_t textureFormat_ = 0;
    std::unordered_map<Key, Texture, KeyHash> textures_;
    std::vector<uint8_t> scratch_;
    std::vector<uint32_t> blurPixels_;    // window: the read-back rectangle
    PixelBlur::Scratch blurScratch_;
    SDL_Texture* blurTexture_ = nullptr;  // window: grown to the largest blurred rectangle
    int blurTextureWidth_ = 0;
    int blurTextureHeight_ = 0;
    int64_t frame_ = 0;
    RenderStats stats_;
};

}  // namespace engine
