// Polylines as triangle strips in screen space.
#include "engine/render/LineRenderer.h"

#include "engine/core/Object.h"

namespace engine {

// Turns a stored list of points into one triangle mesh per drawing pass. Submit closes the loop if
// asked, takes the points to screen space, measures the length along them, and then sets two
// vertices on either side of each point, with width and colour interpolated by that length. The
// point setters only change the list, so edits show at the next Submit.
void LineRenderer::SetPosition(size_t index, glm::vec3 position) {
    if (index < positions_.size()) positions_[index] = position;
}

glm::vec3 LineRenderer::GetPosition(size_t index) const {
    return index < positions_.size() ? positions_[index] : glm::vec3(0.0f);
}

void LineRenderer::Submit(WorldDrawContext& context) const {
    std::vector<glm::vec3> points = positions_;
    // Works on a copy, so the closing point never enters the stored list. Two points are not
    // closed, as that would only retrace the one segment.
    if (loop_ && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    const glm::mat4 toWorld = useWorldSpace_ ? glm::mat4(1.0f) : Tf().LocalToWorld();
    const glm::mat4 toScreen = context.worldToScreen * toWorld;
    // Widths are in world units: their length on screen follows the camera's scale.
    const float pixelsPerUnit = glm::length(glm::vec2(context.worldToScreen * glm::vec4(1, 0, 0, 0)));

    std::vector<glm::vec2> screen;
    for (const glm::vec3& p : points)
        screen.push_back(glm::vec2(toScreen * glm::vec4(p, 1.0f)));

    // Cumulative length, so width and colour run along the line rather than per point.
    std::vector<float> along(screen.size(), 0.0f);
    for (size_t i = 1; i < screen.size(); ++i)
        along[i] = along[i - 1] + glm::length(screen[i] - screen[i - 1]);
    // When all points coincide on screen the length is 0; dividing by 1 instead gives t = 0
    // throughout.
    const float total = along.back() > 0 ? along.back() : 1.0f;

    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t i = 0; i < screen.size(); ++i) {
        // The offset direction at a point is the average of the normals of the segments it joins.
        glm::vec2 dir(0.0f);
        // The tiny x offset keeps normalize from dividing by zero when neighbouring points
        // coincide.
        if (i > 0) dir += glm::normalize(screen[i] - screen[i - 1] + glm::vec2(1e-6f, 0));
        if (i + 1 < screen.size()) dir += glm::normalize(screen[i + 1] - screen[i] + glm::vec2(1e-6f, 0));
        // A line that folds straight back on itself has directions that cancel out.
        if (glm::length(dir) < 1e-6f) dir = glm::vec2(1, 0);
        dir = glm::normalize(dir);
        glm::vec2 normal(-dir.y, dir.x);
        const float t = along[i] / total;
        const float half = 0.5f * pixelsPerUnit * (startWidth_ + (endWidth_ - startWidth_) * t);
        const Color color = Color::Lerp(startColor_, endColor_, t);
        vertices.push_back({screen[i] + normal * half, color, {0, 0}});
        vertices.push_back({screen[i] - normal * half, color, {0, 0}});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1. For i = 2, base is 2 and the triangles are 2,
            // 3, 4 and 3, 5, 4.
            uint32_t base = static_cast<uint32_t>(2 * (i - 1));
            for (uint32_t k : {base, base + 1, base + 2, base + 1, base + 3, base + 2})
                indices.push_back(k);
        }
    }
    DrawState state = context.state;
    state.texture = nullptr;
    if (materials_.empty()) {
        context.list.AddMesh(state, vertices, indices);
        return;
    }
    std::vector<DrawVertex> tinted(vertices.size());
    for (const Material& material : materials_) {
        // Each pass starts from the untinted vertices, so tints do not multiply up from one
        // material to the next.
        for (size_t i = 0; i < vertices.size(); ++i) {
            tinted[i] = vertices[i];
            const Color& c = vertices[i].color;
            tinted[i].color = Color(c.r * material.color.r, c.g * material.color.g, c.b * material.color.b,
                                    c.a * material.color.a);
        }
        context.list.AddMesh(state, tinted, indices);
    }
}

}  // namespace engine
