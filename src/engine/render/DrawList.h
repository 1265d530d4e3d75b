// DrawList: one frame's drawing as backend-neutral commands in screen pixels (y up from the
// bottom-left): clears, axis-aligned textured or plain quads, triangle meshes, and blurs of what is
// already drawn in a rectangle (the backdrop of a blurred screen). Commands keep
// the order they were added in among equal sort keys, so hierarchy order breaks ties.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/SortKey.h"

namespace engine {

class TextureSource;

// How a texture is looked at: as it is, greyed, or as a white silhouette (outlines, flashes);
// a hue turn in whole degrees rides along in the upper bits.
enum class TextureLook : uint8_t { Normal = 0, Greyscale = 1, Silhouette = 2 };

inline uint32_t TextureVariant(TextureLook look, int hueDegrees = 0) {
    int hue = ((hueDegrees % 360) + 360) % 360;
    return static_cast<uint32_t>(look) | (static_cast<uint32_t>(hue) << 8);
}

enum class BlendMode : uint8_t { Alpha, Additive };

struct DrawVertex {
    glm::vec2 position;  // screen pixels, y up
    Color color;
    glm::vec2 uv;  // texture pixels, y from the top row
};

struct DrawCommand {
    enum class Kind : uint8_t { Clear, Quad, Mesh, Blur };
    Kind kind = Kind::Quad;
    SortKey key;
    const TextureSource* texture = nullptr;  // null: a plain colour
    uint32_t variant = 0;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    IntRect clip;        // screen pixels, y up
    Color color;         // quads and clears
    Rect target;         // quads: screen pixels, y up; clears and blurs: the area
    Rect source;         // quads: texture pixels, y from the top row
    bool flipX = false;  // quads: mirrored in the target
    bool flipY = false;
    float radius = 0.0f;       // blurs: screen pixels
    uint32_t firstVertex = 0;  // meshes: ranges in the list's buffers
    uint32_t vertexCount = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// Drawing state shared by the commands a renderer adds.
struct DrawState {
    SortKey key;
    const TextureSource* texture = nullptr;
    uint32_t variant = 0;
    BlendMode blend = BlendMode::Alpha;
    bool clipped = false;
    IntRect clip;
};

class DrawList {
public:
    void Clear();

    // Fills an area (a camera's viewport) with a colour, ignoring blending.
    void AddClear(const SortKey& key, const Rect& area, const Color& color);
    // A textured (or plain) quad with corners bottom-left, top-left, top-right, bottom-right in
    // screen pixels, showing `source` of the texture. Axis-aligned quads (mirrored or not) become
    // quad commands, the rest meshes.
    void AddQuad(const DrawState& state, const std::array<glm::vec2, 4>& corners, const Rect& source,
                 const Color& color);
    // Blurs what lies under `area` (screen pixels, y up) by `radius` pixels, inside the state's
    // clip; nothing for a radius under half a pixel.
    void AddBlur(const DrawState& state, const Rect& area, float radius);
    // A triangle mesh; indices count from the first of the given vertices.
    void AddMesh(const DrawState& state, const std::vector<DrawVertex>& vertices,
                 const std::vector<uint32_t>& indices);

    // Stable sort by key.
    void Sort();

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<DrawVertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    size_t Size() const { return commands_.size(); }

private:
    std::vector<DrawCommand> commands_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
