// Building and sorting a frame's draw commands.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Turns quads, meshes, blurs and clears into commands that are sorted by key before drawing. Mesh
// geometry goes into two shared buffers, and a command holds only its ranges there, so sorting can
// reorder commands without touching the geometry. Clear must run before the list is reused for
// another frame, or the old commands stay in it.
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

// Copies what the commands share; the caller fills in the fields that belong to its kind.
DrawCommand FromState(const DrawState& state, DrawCommand::Kind kind) {
    DrawCommand command;
    command.kind = kind;
    command.key = state.key;
    command.texture = state.texture;
    command.variant = state.variant;
    command.blend = state.blend;
    command.clipped = state.clipped;
    command.clip = state.clip;
    return command;
}

}  // namespace

void DrawList::Clear() {
    // The three are emptied together because mesh commands point into the buffers. The vectors
    // keep their capacity for the next fill.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// A clear is sorted like any other command, so its key must come before the drawing it should lie
// under.
void DrawList::AddClear(const SortKey& key, const Rect& area, const Color& color) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Clear;
    command.key = key;
    command.target = area;
    command.color = color;
    commands_.push_back(command);
}

void DrawList::AddQuad(const DrawState& state, const std::array<glm::vec2, 4>& c, const Rect& source,
                       const Color& color) {
    if (color.a <= 0.0f) return;
    // Tests that the left and right sides are vertical and the bottom and top level, within a
    // thousandth of a pixel. A quad turned by 90 degrees fails this and becomes a mesh, as a
    // target rectangle with flips cannot express the turn.
    const bool axisAligned =
        Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) && Near(c[1].y, c[2].y);
    if (axisAligned) {
        DrawCommand command = FromState(state, DrawCommand::Kind::Quad);
        const float x0 = std::min(c[0].x, c[3].x);
        const float x1 = std::max(c[0].x, c[3].x);
        const float y0 = std::min(c[0].y, c[1].y);
        const float y1 = std::max(c[0].y, c[1].y);
        // A quad squashed to no width or height is dropped.
        if (x1 - x0 <= 0.0f || y1 - y0 <= 0.0f) return;
        command.target = {x0, y0, x1 - x0, y1 - y0};
        command.source = source;
        // Mirroring shows in the corner order: if the bottom-left corner is at x 30 and the
        // bottom-right at 10, the target starts at 10, is 20 wide and has flipX set.
        command.flipX = c[0].x > c[3].x;
        command.flipY = c[0].y > c[1].y;
        command.color = color;
        commands_.push_back(command);
        return;
    }
    // Texture y runs from the top: the bottom-left corner shows the source's lower-left pixel.
    const glm::vec2 uv[4] = {{source.x, source.YMax()},
                             {source.x, source.y},
                             {source.XMax(), source.y},
                             {source.XMax(), source.YMax()}};
    DrawCommand command = FromState(state, DrawCommand::Kind::Mesh);
    // The ranges are taken before the vertices and indices are appended, so they start at this
    // quad's own data.
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.vertexCount = 4;
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = 6;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({c[i], color, uv[i]});
    // Two triangles that share the diagonal from corner 0 to corner 2. The indices count from
    // firstVertex, not from the start of the buffer.
    for (uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u})
        indices_.push_back(index);
    commands_.push_back(command);
}

void DrawList::AddBlur(const DrawState& state, const Rect& area, float radius) {
    if (radius < 0.5f || area.width <= 0.0f || area.height <= 0.0f) return;
    DrawCommand command = FromState(state, DrawCommand::Kind::Blur);
    // A blur works on what is already drawn, so the state's texture is not carried over.
    command.texture = nullptr;
    command.target = area;
    command.radius = radius;
    commands_.push_back(command);
}

void DrawList::AddMesh(const DrawState& state, const std::vector<DrawVertex>& vertices,
                       const std::vector<uint32_t>& indices) {
    if (vertices.empty() || indices.empty()) return;
    DrawCommand command = FromState(state, DrawCommand::Kind::Mesh);
    command.firstVertex = static_cast<uint32_t>(vertices_.size());
    command.vertexCount = static_cast<uint32_t>(vertices.size());
    command.firstIndex = static_cast<uint32_t>(indices_.size());
    command.indexCount = static_cast<uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // An index past the given vertices is replaced by 0, so it cannot reach into the vertices of
    // another mesh.
    for (uint32_t index : indices)
        indices_.push_back(index < vertices.size() ? index : 0);
    commands_.push_back(command);
}

void DrawList::Sort() {
    // Sorting small (key, index) pairs and moving each command once beats moving the commands
    // around inside a stable sort; the index keeps equal keys in the order they were added.
    std::vector<std::pair<SortKey, uint32_t>> order;
    order.reserve(commands_.size());
    bool sorted = true;
    for (uint32_t i = 0; i < commands_.size(); ++i) {
        order.emplace_back(commands_[i].key, i);
        // One comparison with the previous key is enough to notice any disorder; a list that is
        // already in order returns without sorting or copying.
        if (i > 0 && commands_[i].key < commands_[i - 1].key) sorted = false;
    }
    if (sorted) return;
    // std::sort is not stable by itself; comparing the positions of equal keys makes it so.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first < b.first) return true;
        if (b.first < a.first) return false;
        return a.second < b.second;
    });
    std::vector<DrawCommand> result;
    result.reserve(commands_.size());
    for (const auto& entry : order)
        result.push_back(commands_[entry.second]);
    commands_.swap(result);
}

}  // namespace engine
