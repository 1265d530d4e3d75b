// Rasterising draw lists with SDL renderers.
#include "engine/render/SdlRenderBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/PixelBlur.h"
#include "engine/render/TextureSource.h"

namespace engine {
namespace {

// Draws a frame's command list through an SDL renderer; an offscreen backend also has a rasterizer
// that writes clears and the quads it accepts straight into the surface. Render walks the commands
// in order, and Resolve loads each texture on first use and caches it until it has gone unused for
// a while. Both drawing paths share one surface, so SDL's queued work is flushed before pixels are
// written directly. Draw lists have y up and SDL has y down, so rectangles are flipped against the
// output height on the way.
SDL_BlendMode ToSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

uint32_t PickTextureFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
        return SDL_PIXELFORMAT_ARGB8888;
    // The software renderer blits fastest from the format of its surface.
    for (uint32_t i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) return SDL_PIXELFORMAT_ARGB8888;
    }
    return info.texture_formats[0];
}

}  // namespace

// Offscreen passes no renderer at first; the format query then fails and yields ARGB8888 until
// CreateSoftware picks again.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), textureFormat_(PickTextureFormat(renderer)) {}

// The backend owns the renderer but not the window. Its null surface_ marks it as a window
// backend, which Present and ResizeOffscreen test.
std::unique_ptr<SdlRenderBackend> SdlRenderBackend::ForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer)
        throw std::runtime_error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(renderer, nullptr));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int width, int height) {
    std::unique_ptr<SdlRenderBackend> backend(new SdlRenderBackend(nullptr, nullptr));
    backend->CreateSoftware(width, height);
    return backend;
}

// Expects renderer_ and surface_ to be null or already released, since it overwrites them. They
// are assigned only after both creations succeed, so a throw leaves the members as they were.
void SdlRenderBackend::CreateSoftware(int width, int height) {
    width = std::clamp(width, 1, 8192);
    height = std::clamp(height, 1, 8192);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        throw std::runtime_error(std::string("cannot create an offscreen surface: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // A software renderer does not own its surface, and no member holds it yet, so it must be
        // freed before the throw.
        SDL_FreeSurface(surface);
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    renderer_ = renderer;
    surface_ = surface;
    textureFormat_ = PickTextureFormat(renderer);
    direct_ = std::make_unique<SoftwareRasterizer>();
}

// The order matters: textures belong to the renderer, and the renderer draws into the surface, so
// each goes before what it depends on.
SdlRenderBackend::~SdlRenderBackend() {
    DestroyTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Leaves the caches empty but usable: the next Resolve loads again, and the zeroed blur size goes
// with a null texture that BlurOnWindow will recreate.
void SdlRenderBackend::DestroyTextures() {
    if (direct_) direct_->DropAll();
    for (auto& [key, texture] : textures_) {
        if (texture.texture) SDL_DestroyTexture(texture.texture);
    }
    textures_.clear();
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    blurTexture_ = nullptr;
    blurTextureWidth_ = 0;
    blurTextureHeight_ = 0;
}

// Turns the command's y-up target into whole y-down pixels, cut to the output and the clip. Edges
// are rounded rather than sizes, so areas that share an edge still meet. With an output 100 high,
// a target at y 10 and 20 high gives top 70 and bottom 90.
IntRect SdlRenderBackend::BlurArea(const DrawCommand& command, glm::ivec2 output) const {
    const int x0 = static_cast<int>(std::lround(command.target.x));
    const int x1 = static_cast<int>(std::lround(command.target.XMax()));
    const int top = output.y - static_cast<int>(std::lround(command.target.YMax()));
    const int bottom = output.y - static_cast<int>(std::lround(command.target.y));
    IntRect area = IntRect{x0, top, x1 - x0, bottom - top}.Intersect({0, 0, output.x, output.y});
    if (command.clipped) {
        const IntRect& c = command.clip;
        area = area.Intersect({c.x, output.y - (c.y + c.height), c.width, c.height});
    }
    return area;
}

void SdlRenderBackend::BlurOnWindow(const IntRect& area, int radius) {
    // The window's pixels live with the graphics driver: read the rectangle back, blur it here and
    // draw it over itself unblended. Slow next to a shader, but only while a blurred screen shows.
    if (!blurTexture_ || blurTextureWidth_ < area.width || blurTextureHeight_ < area.height) {
        if (blurTexture_) SDL_DestroyTexture(blurTexture_);
        // The texture only grows, so alternating areas do not recreate it each time: 300 x 100
        // followed by 200 x 400 gives 300 x 400.
        blurTextureWidth_ = std::max(area.width, blurTextureWidth_);
        blurTextureHeight_ = std::max(area.height, blurTextureHeight_);
        blurTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         blurTextureWidth_, blurTextureHeight_);
        if (!blurTexture_) {
            Log::Error(std::string("cannot create the blur texture: ") + SDL_GetError());
            blurTextureWidth_ = 0;
            blurTextureHeight_ = 0;
            return;
        }
        // Unblended, so the blurred pixels replace the sharp ones instead of mixing with them.
        SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_NONE);
    }
    blurPixels_.resize(static_cast<size_t>(area.width) * area.height);
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    // A clip left by an earlier command would cut the copy below; the blur's own clip is already
    // part of the area.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, blurPixels_.data(),
                             area.width * 4) != 0)
        return;
    // The buffer is packed without padding, so the stride equals the area's width; the texture may
    // be larger, hence the source rectangle for upload and copy.
    PixelBlur::Blur(blurPixels_.data(), area.width, area.height, area.width, {0, 0, area.width, area.height},
                    radius, blurScratch_);
    SDL_Rect source{0, 0, area.width, area.height};
    SDL_UpdateTexture(blurTexture_, &source, blurPixels_.data(), area.width * 4);
    SDL_RenderCopy(renderer_, blurTexture_, &source, &rect);
}

void SdlRenderBackend::ResizeOffscreen(int width, int height) {
    if (!surface_) return;
    DestroyTextures();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    // Cleared before CreateSoftware, which can throw: the destructor would otherwise release both
    // a second time.
    renderer_ = nullptr;
    surface_ = nullptr;
    CreateSoftware(width, height);
}

// Gives 0 x 0 when SDL cannot tell the size, which ReadPixels treats as no output.
glm::ivec2 SdlRenderBackend::OutputSize() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

RenderStats SdlRenderBackend::Stats() const {
    RenderStats stats = stats_;
    stats.textureCount = static_cast<int64_t>(textures_.size() + (direct_ ? direct_->TextureCount() : 0));
    return stats;
}

// Returns the cache entry for a source in one variant, loading it on a miss and marking it as used
// in this frame. The result is never null, but its texture is null when loading or creation
// failed. Such entries are cached too, so a broken source is not loaded again every frame.
const SdlRenderBackend::Texture* SdlRenderBackend::Resolve(const TextureSource& source, uint32_t variant) {
    Key key{source.Id(), variant};
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    Texture entry;
    entry.lastUsed = frame_;
    std::optional<Bitmap> pixels = source.Load();
    if (pixels && !pixels->Empty()) {
        // The low 8 bits hold the look and the rest the hue shift: 0x7802 means look 2 and hue
        // 120. The look is applied first.
        const auto look = static_cast<TextureLook>(variant & 0xff);
        const int hue = static_cast<int>(variant >> 8);
        if (look == TextureLook::Greyscale) *pixels = pixels->Greyscale();
        if (look == TextureLook::Silhouette) *pixels = pixels->Silhouette();
        if (hue != 0) *pixels = pixels->HueShifted(static_cast<float>(hue));
        const int w = pixels->Width();
        const int h = pixels->Height();
        SDL_Texture* texture = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, w, h);
        if (texture) {
            // Converting once here spares a conversion on later draws; the pixels are packed at 4
            // bytes each.
            scratch_.resize(static_cast<size_t>(w) * h * 4);
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels->Data(), static_cast<int>(pixels->Pitch()),
                              textureFormat_, scratch_.data(), w * 4);
            SDL_UpdateTexture(texture, nullptr, scratch_.data(), w * 4);
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            entry.texture = texture;
            entry.width = w;
            entry.height = h;
            ++stats_.texturesCreated;
        } else {
            Log::Error("cannot create a texture for " + source.Describe() + ": " + SDL_GetError());
        }
    }
    return &textures_.emplace(key, entry).first->second;
}

// The clip's upper edge, y + height, becomes SDL's top: with an output 960 high, a clip at y 100
// and 50 high starts at 810.
void SdlRenderBackend::SetClip(const DrawCommand& command, int height) {
    if (!command.clipped || command.kind == DrawCommand::Kind::Clear) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const IntRect& c = command.clip;
    SDL_Rect rect{c.x, height - (c.y + c.height), c.width, c.height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderBackend::Render(const DrawList& list, const Color& clear) {
    // The frame number is the clock for lastUsed, so it must advance before any Resolve.
    ++frame_;
    const int height = OutputSize().y;
    SDL_RenderSetClipRect(renderer_, nullptr);
    const glm::ivec2 output = OutputSize();
    // A camera clearing the whole screen first makes the backend's own clear needless.
    const auto& commands = list.Commands();
    // Only the very first command counts, and it must reach all four edges; a smaller camera area
    // would leave the previous frame showing around it.
    const bool coveredFirst = !commands.empty() && commands.front().kind == DrawCommand::Kind::Clear &&
                              commands.front().target.x <= 0 && commands.front().target.y <= 0 &&
                              commands.front().target.XMax() >= output.x &&
                              commands.front().target.YMax() >= output.y;
    if (direct_) {
        // SDL gives the pitch in bytes, while the rasterizer and the blur take a stride in 32-bit
        // pixels.
        direct_->SetTarget(static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                           surface_->pitch / 4);
        direct_->BeginFrame();
        if (!coveredFirst) direct_->Clear(clear);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), clear.A8());
        SDL_RenderClear(renderer_);
    }

    const auto& vertices = list.Vertices();
    const auto& indices = list.Indices();
    // Declared outside the loop so that successive meshes reuse their memory.
    std::vector<SDL_Vertex> meshVertices;
    std::vector<int> meshIndices;
    // clipSet and lastClip mirror what SDL currently has; they start in step with the clip reset
    // above.
    bool clipSet = false;
    IntRect lastClip;
    // SDL queues its drawing; it must be carried out before the direct path writes pixels.
    bool sdlPending = false;
    for (const DrawCommand& command : list.Commands()) {
        if (command.clipped && command.clip.Empty()) continue;
        if (command.kind == DrawCommand::Kind::Blur) {
            const IntRect area = BlurArea(command, output);
            // Rounded to whole pixels, so a radius of 0.4 becomes 0 and the blur is skipped.
            const int radius = static_cast<int>(std::lround(command.radius));
            if (area.Empty() || radius <= 0) continue;
            if (direct_) {
                if (sdlPending) {
                    SDL_RenderFlush(renderer_);
                    sdlPending = false;
                }
                PixelBlur::Blur(static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                                surface_->pitch / 4, area, radius, blurScratch_);
            } else {
                BlurOnWindow(area, radius);
                clipSet = false;  // the read-back dropped the clip
                SDL_RenderSetClipRect(renderer_, nullptr);
            }
            continue;
        }
        // Meshes go to SDL even offscreen. A quad that DrawQuad turns down falls through to the
        // SDL path below, so the flush has to come before asking: an accepted quad writes its
        // pixels at once.
        if (direct_ && command.kind != DrawCommand::Kind::Mesh) {
            if (sdlPending) {
                SDL_RenderFlush(renderer_);
                sdlPending = false;
            }
            if (command.kind == DrawCommand::Kind::Clear) {
                direct_->Clear(command.target, command.color);
                continue;
            }
            if (direct_->DrawQuad(command)) continue;
        }
        // Set even if the command is then skipped for want of a texture; that costs at most one
        // needless flush.
        sdlPending = true;
        // Clip changes flush SDL's batch, so they are made only when the clip really changes.
        const bool wantClip = command.clipped && command.kind != DrawCommand::Kind::Clear;
        // The rectangles are compared only when a clip is wanted, so a run of quads with the same
        // clip sets it once.
        if (wantClip != clipSet || (wantClip && !(command.clip == lastClip))) {
            SetClip(command, height);
            clipSet = wantClip;
            lastClip = command.clip;
        }
        const Texture* texture = nullptr;
        if (command.texture) {
            texture = Resolve(*command.texture, command.variant);
            // A texture that failed to load draws nothing; the null checks below test for commands
            // without any texture and would not catch it.
            if (!texture->texture) continue;
        }
        switch (command.kind) {
            case DrawCommand::Kind::Clear: {
                // Without blending the colour replaces what is there, alpha included, as a clear
                // must.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, command.color.R8(), command.color.G8(), command.color.B8(),
                                       command.color.A8());
                SDL_FRect area{command.target.x, height - command.target.YMax(), command.target.width,
                               command.target.height};
                SDL_RenderFillRectF(renderer_, &area);
                break;
            }
            case DrawCommand::Kind::Quad: {
                const Color& c = command.color;
                SDL_FRect target{command.target.x, height - command.target.YMax(), command.target.width,
                                 command.target.height};
                if (!texture) {
                    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(command.blend));
                    SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
                    SDL_RenderFillRectF(renderer_, &target);
                    break;
                }
                // Blend mode, tint and alpha stay on the SDL texture, which other commands share
                // through the cache, so they are set again for each draw.
                SDL_SetTextureBlendMode(texture->texture, ToSdl(command.blend));
                SDL_SetTextureColorMod(texture->texture, c.R8(), c.G8(), c.B8());
                SDL_SetTextureAlphaMod(texture->texture, c.A8());
                const Rect& s = command.source;
                // SDL takes whole source pixels here. The lower bound of 1 keeps a thin strip
                // visible: a width of 0.3 rounds to 0 and becomes 1.
                SDL_Rect source{static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)),
                                std::max(1, static_cast<int>(std::lround(s.width))),
                                std::max(1, static_cast<int>(std::lround(s.height)))};
                int flip = SDL_FLIP_NONE;
                if (command.flipX) flip |= SDL_FLIP_HORIZONTAL;
                if (command.flipY) flip |= SDL_FLIP_VERTICAL;
                if (flip == SDL_FLIP_NONE) {
                    SDL_RenderCopyF(renderer_, texture->texture, &source, &target);
                } else {
                    SDL_RenderCopyExF(renderer_, texture->texture, &source, &target, 0.0, nullptr,
                                      static_cast<SDL_RendererFlip>(flip));
                }
                break;
            }
            case DrawCommand::Kind::Blur:
                break;  // handled above
            case DrawCommand::Kind::Mesh: {
                meshVertices.clear();
                meshIndices.clear();
                // Mesh coordinates are in texture pixels and SDL wants fractions: u = 64 on a
                // texture 256 wide becomes 0.25.
                const float invW = texture ? 1.0f / texture->width : 0.0f;
                const float invH = texture ? 1.0f / texture->height : 0.0f;
                for (uint32_t i = 0; i < command.vertexCount; ++i) {
                    const DrawVertex& v = vertices[command.firstVertex + i];
                    SDL_Vertex out;
                    out.position = {v.position.x, height - v.position.y};
                    out.color = {v.color.R8(), v.color.G8(), v.color.B8(), v.color.A8()};
                    out.tex_coord = {v.uv.x * invW, v.uv.y * invH};
                    meshVertices.push_back(out);
                }
                for (uint32_t i = 0; i < command.indexCount; ++i) {
                    // Passed on without an offset, so a command's indices count from its own
                    // firstVertex: index 0 is the first vertex copied above.
                    meshIndices.push_back(static_cast<int>(indices[command.firstIndex + i]));
                }
                if (texture) {
                    SDL_SetTextureBlendMode(texture->texture, ToSdl(command.blend));
                    // The colour is already in the vertices; resetting to white removes the tint
                    // an earlier quad left on this texture.
                    SDL_SetTextureColorMod(texture->texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(texture->texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(command.blend));
                }
                SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, meshVertices.data(),
                                   static_cast<int>(meshVertices.size()), meshIndices.data(),
                                   static_cast<int>(meshIndices.size()));
                break;
            }
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Carries out what SDL still has queued, so an offscreen surface holds the finished frame when
    // Render returns.
    SDL_RenderFlush(renderer_);
    stats_.commands = static_cast<int64_t>(list.Size());
    // Done after the loop, when no pointer from Resolve is in use any more.
    if (frame_ % 60 == 0) DropUnused();
}

// Drops entries whose last use lies more than kTextureKeepFrames frames back; Resolve loads them
// again when needed. This also gives failed sources another try once they have gone unused that
// long.
void SdlRenderBackend::DropUnused() {
    if (direct_) direct_->DropUnused();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kTextureKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so the iterator advances in only one of the two
            // branches.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// An offscreen backend has no window to show, and its frame is already in the surface.
void SdlRenderBackend::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

// Copies the whole output as RGBA. For a window, call it before Present, since SDL does not keep
// the back buffer's contents after presenting.
std::optional<Bitmap> SdlRenderBackend::ReadPixels() {
    glm::ivec2 size = OutputSize();
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    Bitmap bitmap(size.x, size.y);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.Data(),
                             static_cast<int>(bitmap.Pitch())) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return std::nullopt;
    }
    return bitmap;
}

}  // namespace engine
