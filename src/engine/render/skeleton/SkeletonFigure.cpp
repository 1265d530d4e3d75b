// Drawing skeletons: bones as sticks, attachments as shapes, all as coloured triangle meshes.
#include "engine/render/skeleton/SkeletonFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// Turns a posed skeleton into coloured triangles for a draw list. Draw walks the bones and then
// the slots, makes each part a convex list of points in skeleton space and hands it to one
// MeshBuilder, which maps the points to the screen and gathers them in shared vertex and index
// arrays. Order stands in for depth: sticks go in before attachments, and the outline copies reach
// the list before the figure's own mesh. Outline therefore has to run after the last Polygon and
// before Flush.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSegments = 20;

class MeshBuilder {
public:
    MeshBuilder(const glm::mat4& toScreen) : toScreen_(toScreen) {}

    // A convex polygon in skeleton space, as a fan from its first point.
    void Polygon(const std::vector<glm::vec2>& points, Color color) {
        // A fully transparent part leaves no vertices, so it adds nothing to the outline either.
        if (points.size() < 3 || color.a <= 0.0f) return;
        const uint32_t first = static_cast<uint32_t>(vertices_.size());
        for (const glm::vec2& p : points) {
            const glm::vec4 screen = toScreen_ * glm::vec4(p, 0.0f, 1.0f);
            vertices_.push_back(DrawVertex{glm::vec2(screen), color, glm::vec2(0.0f)});
        }
        // Indices count from the start of the whole mesh, hence `first`: a box added after 20
        // vertices gives the triangles 20, 21, 22 and 20, 22, 23.
        for (uint32_t i = 1; i + 1 < points.size(); ++i) {
            indices_.push_back(first);
            indices_.push_back(first + i);
            indices_.push_back(first + i + 1);
        }
    }

    void Flush(DrawList& list, const DrawState& state) {
        if (!indices_.empty()) list.AddMesh(state, vertices_, indices_);
    }

    // The whole figure in one colour (its parts' alpha kept), moved by eight offsets of `step`
    // screen pixels: added before the figure itself, it shows as a rim around it.
    void Outline(DrawList& list, const DrawState& state, Color color, float step) {
        if (indices_.empty() || color.a <= 0.0f || step <= 0.0f) return;
        std::vector<DrawVertex> ring(vertices_.size());
        for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees. The vertices are already in screen space, so the rim is equally
            // wide in each direction whatever the matrix does to the figure.
            const float angle = static_cast<float>(i) * kPi / 4.0f;
            const glm::vec2 offset(std::cos(angle) * step, std::sin(angle) * step);
            for (size_t v = 0; v < vertices_.size(); ++v) {
                ring[v] = vertices_[v];
                ring[v].position += offset;
                // The alphas multiply: a part at 0.5 under an outline colour at 0.5 gives a rim at
                // 0.25, so faded parts get a faded rim.
                ring[v].color = color.WithAlpha(color.a * vertices_[v].color.a);
            }
            list.AddMesh(state, ring, indices_);
        }
    }

private:
    // Held by reference: the matrix must outlive the builder, so a temporary must not be passed
    // in.
    const glm::mat4& toScreen_;
    std::vector<DrawVertex> vertices_;
    std::vector<uint32_t> indices_;
};

// Points of an ellipse of radii (rx, ry) around a centre, in a bone's space.
std::vector<glm::vec2> Ellipse(glm::vec2 centre, float rx, float ry, int segments) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(centre + glm::vec2(std::cos(angle) * rx, std::sin(angle) * ry));
    }
    return points;
}

// Builds the outline around the attachment's own centre, then places it on the bone. For positive
// sizes each case yields a convex outline, which Polygon's fan relies on.
std::vector<glm::vec2> Shape(const AttachmentData& a) {
    const float hw = a.width * 0.5f;
    const float hh = a.height * 0.5f;
    std::vector<glm::vec2> points;
    switch (a.shape) {
        case AttachmentShape::Box:
            points = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            break;
        case AttachmentShape::Ellipse:
            points = Ellipse({0, 0}, hw, hh, kRoundSegments);
            break;
        case AttachmentShape::Circle:
            // The width alone sets a circle's diameter; the height is ignored.
            points = Ellipse({0, 0}, hw, hw, kRoundSegments);
            break;
        case AttachmentShape::Triangle:
            points = {{-hw, -hh}, {hw, -hh}, {0, hh}};
            break;
        case AttachmentShape::Capsule: {
            // Half circles on the short sides.
            const bool wide = hw >= hh;
            // The smaller half extent is the cap radius, and `reach` is the distance from the
            // middle to each cap's centre. Width 0.6 and height 0.2 give r 0.1 and reach 0.2, so
            // the ends lie at 0.3; equal sides give reach 0, a plain circle.
            const float r = wide ? hh : hw;
            const float reach = (wide ? hw : hh) - r;
            const int half = kRoundSegments / 2;
            // Both ends of the half turn are included, 11 points per cap. The straight sides need
            // no points of their own: they are the edges joining one cap's last point to the
            // other's first.
            for (int i = 0; i <= half; ++i) {
                const float angle = kPi * static_cast<float>(i) / static_cast<float>(half);
                if (wide) {
                    points.emplace_back(reach + std::sin(angle) * r, -std::cos(angle) * r);
                } else {
                    points.emplace_back(std::cos(angle) * r, reach + std::sin(angle) * r);
                }
            }
            for (int i = 0; i <= half; ++i) {
                const float angle = kPi * static_cast<float>(i) / static_cast<float>(half);
                if (wide) {
                    points.emplace_back(-reach - std::sin(angle) * r, std::cos(angle) * r);
                } else {
                    points.emplace_back(-std::cos(angle) * r, -reach - std::sin(angle) * r);
                }
            }
            break;
        }
    }
    // Placed in the bone's space.
    const float radians = a.rotation * kPi / 180.0f;
    // Rotation comes before the shift, so the shape turns about its own centre and not about the
    // bone's origin.
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (glm::vec2& p : points)
        p = glm::vec2(a.x + p.x * c - p.y * s, a.y + p.x * s + p.y * c);
    return points;
}

}  // namespace

Color SkeletonFigure::PartColor(const Skeleton& skeleton, Color part, Color tint) {
    // Alpha is settled by this product; the wash below touches only red, green and blue. With red
    // 0.2, fill red 1 and phase 0.25 the result is 0.15 + 0.25 = 0.4.
    Color color = part * skeleton.color * tint;
    const float phase = std::clamp(skeleton.fillPhase, 0.0f, 1.0f);
    if (phase > 0.0f) {
        color.r = color.r * (1.0f - phase) + skeleton.fillColor.r * phase;
        color.g = color.g * (1.0f - phase) + skeleton.fillColor.g * phase;
        color.b = color.b * (1.0f - phase) + skeleton.fillColor.b * phase;
    }
    return color;
}

void SkeletonFigure::Draw(const Skeleton& skeleton, DrawList& list, const DrawState& state,
                          const glm::mat4& skeletonToScreen, Color tint, bool outline) {
    if (skeleton.color.a * tint.a <= 0.0f) return;
    MeshBuilder mesh(skeletonToScreen);
    // Sticks first, so attachments cover them where they overlap.
    for (const Skeleton::Bone& bone : skeleton.Bones()) {
        const float length = bone.data->length;
        if (length <= 0.0f) continue;
        const Color color = PartColor(skeleton, bone.data->color, tint);
        // Half the stick's thickness at its base, narrowing to 0.4 of that at the tip. Length 0.5
        // gives 0.06, while length 0.1 would give 0.012 and is raised to 0.02. It comes from the
        // set-up length, so scaling the bone stretches the stick without thickening it.
        const float width = std::max(0.02f, length * 0.12f);
        const glm::vec2 origin = bone.WorldPosition();
        const glm::vec2 tip = bone.LocalToWorld({length, 0.0f});
        glm::vec2 along = tip - origin;
        const float span = glm::length(along);
        // A bone scaled to nothing has no direction, and dividing by its span would put invalid
        // numbers in the mesh.
        if (span <= 1e-6f) continue;
        along /= span;
        const glm::vec2 side(-along.y, along.x);
        mesh.Polygon({origin + side * width, origin - side * width, tip - side * (width * 0.4f),
                      tip + side * (width * 0.4f)},
                     color);
        mesh.Polygon(Ellipse(origin, width * 1.3f, width * 1.3f, 12), color);
    }
    for (const Skeleton::Slot& slot : skeleton.Slots()) {
        if (!slot.attachment) continue;
        const Skeleton::Bone& bone = skeleton.Bones()[static_cast<size_t>(slot.data->bone)];
        std::vector<glm::vec2> points = Shape(*slot.attachment);
        // From the bone's space to skeleton space; Polygon does the second step, to the screen.
        for (glm::vec2& p : points)
            p = bone.LocalToWorld(p);
        mesh.Polygon(points, PartColor(skeleton, slot.attachment->color * slot.color, tint));
    }
    if (outline && skeleton.outlineWidth > 0.0f) {
        // The length of the matrix's first column is the number of pixels per skeleton unit along
        // x: a width of 0.05 at 100 pixels per unit gives a step of 5.
        const float step = skeleton.outlineWidth * glm::length(glm::vec2(skeletonToScreen[0]));
        mesh.Outline(list, state, skeleton.outlineColor, step);  // parts carry the tint's alpha
    }
    mesh.Flush(list, state);
}

}  // namespace engine
