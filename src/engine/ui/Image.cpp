// UI images: simple, sliced and filled geometry, looks, and hits.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/QuadGeometry.h"

namespace engine {
namespace {

// Turns a sprite, an image type and a fill into quads or a triangle fan on the draw list. Populate
// settles the rectangle, colour and texture variant, then calls AddShape for the outline copies
// and last for the picture, so that the picture lies on top. AddShape chooses between nine slices,
// a partial fill, bands around a hole and a single quad. Shapes are worked out in the rectangle's
// local space, and the context's matrix takes them to the screen.
constexpr float kPi = 3.14159265f;
// UI units per sprite pixel are 100 / pixels per unit: sprites made at 100 show pixel for unit.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Follows a ray from c to the nearest edge it heads for. An axis along which the ray hardly moves
// is skipped, which avoids dividing by almost zero. From the centre of a 100 by 100 rectangle at
// 45 degrees, both edges give 50 / 0.707 = 70.7, so the ray ends in the corner.
glm::vec2 BoundaryPoint(const Rect& r, glm::vec2 c, float degrees) {
    glm::vec2 d(std::cos(degrees * kPi / 180.0f), std::sin(degrees * kPi / 180.0f));
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.XMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.YMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    return c + d * std::max(0.0f, t);
}

// The part of a rectangle swept by a ray turning about `c` from `start` through `sweep` degrees
// (negative sweeps turn clockwise), as a fan: the centre first.
std::vector<glm::vec2> Sector(const Rect& r, glm::vec2 c, float start, float sweep) {
    std::vector<glm::vec2> points{c};
    points.push_back(BoundaryPoint(r, c, start));
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    std::vector<std::pair<float, glm::vec2>> passed;
    for (glm::vec2 corner : corners) {
        glm::vec2 d = corner - c;
        // A corner that is itself the centre, as in a 90 degree fill, has no direction to measure.
        if (glm::length(d) < 1e-4f) continue;
        float angle = std::atan2(d.y, d.x) * 180.0f / kPi;
        float delta = sweep >= 0 ? angle - start : start - angle;
        // The doubled fmod brings either sign into one positive turn: -90 becomes 270.
        delta = std::fmod(std::fmod(delta, 360.0f) + 360.0f, 360.0f);
        // Corners at the very start or end of the sweep are left out, as the two boundary points
        // already cover them.
        if (delta > 1e-3f && delta < std::fabs(sweep)) passed.push_back({delta, corner});
    }
    // The fan needs its outline in sweep order, whatever order the corners were tested in.
    std::sort(passed.begin(), passed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : passed)
        points.push_back(entry.second);
    points.push_back(BoundaryPoint(r, c, start + sweep));
    return points;
}

struct RadialSetup {
    glm::vec2 center;
    float start;  // degrees, counter-clockwise from +x, for a clockwise fill
    float range;  // degrees the full amount covers
};

RadialSetup Radial(FillMethod method, int origin, const Rect& r, bool clockwise) {
    const glm::vec2 bl{r.x, r.y}, tl{r.x, r.YMax()}, tr{r.XMax(), r.YMax()}, br{r.XMax(), r.y};
    // Wraps negative origins too, so the result can index the tables below: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    RadialSetup s{};
    if (method == FillMethod::Radial90) {
        const glm::vec2 centers[4] = {bl, tl, tr, br};
        // Clockwise starts along the edge that comes first when turning clockwise.
        const float cw[4] = {90, 0, -90, 180};
        // The other edge of the same corner: at the bottom left this starts at 0 and turns up to
        // 90, while clockwise starts at 90 and turns down to 0.
        const float ccw[4] = {0, -90, 180, 90};
        s = {centers[origin], clockwise ? cw[origin] : ccw[origin], 90};
    } else if (method == FillMethod::Radial180) {
        // Each centre is the middle of a side, from where a half turn covers the whole rectangle.
        const glm::vec2 centers[4] = {
            {r.Center().x, r.y}, {r.x, r.Center().y}, {r.Center().x, r.YMax()}, {r.XMax(), r.Center().y}};
        const float cw[4] = {180, 90, 0, -90};
        const float ccw[4] = {0, -90, 180, 90};
        s = {centers[origin], clockwise ? cw[origin] : ccw[origin], 180};
    } else {
        // A full turn starts at the same angle in both directions; only the sign of the sweep
        // differs.
        const float starts[4] = {-90, 0, 90, 180};
        s = {r.Center(), starts[origin], 360};
    }
    return s;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec2 Image::NativeSize() const {
    if (!sprite_) return glm::vec2(0.0f);
    // A sprite 64 pixels wide at 50 pixels per unit gives 64 * (100 / 50) = 128 units.
    return sprite_->PixelSize() * (kReferencePixelsPerUnit / sprite_->PixelsPerUnit());
}

void Image::SetNativeSize() {
    RectTransform* rect = GetRectTransform();
    if (!rect || !sprite_) return;
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(NativeSize());
}

std::optional<float> Image::PreferredSize(RectAxis axis) const {
    if (!sprite_) return std::nullopt;
    return NativeSize()[static_cast<int>(axis)];
}

engine::Rect Image::DrawRect() const {
    engine::Rect rect = GetRectTransform() ? GetRectTransform()->GetRect() : engine::Rect{};
    if (!preserveAspect_ || !sprite_ || type_ == ImageType::Sliced) return rect;
    glm::vec2 size = sprite_->PixelSize();
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    const float spriteAspect = size.x / size.y;
    const glm::vec2 pivot = GetRectTransform()->Pivot();
    // The rectangle is too wide for the sprite, so the height stays and the pivot splits the spare
    // width. A square sprite in a 200 by 100 rectangle with pivot 0.5 becomes 100 wide and moves
    // right by 50.
    if (rect.width / rect.height > spriteAspect) {
        float w = rect.height * spriteAspect;
        rect.x += (rect.width - w) * pivot.x;
        rect.width = w;
    } else {
        float h = rect.width / spriteAspect;
        rect.y += (rect.height - h) * pivot.y;
        rect.height = h;
    }
    return rect;
}

std::optional<engine::Rect> Image::HoleInLocal() const {
    RectTransform* hole = hole_.Get();
    if (!hole || !hole->Owner()->ActiveInHierarchy()) return std::nullopt;
    const glm::mat4 toLocal = Tf().WorldToLocal();
    // Collects the bounds of the hole's corners in this image's space, so a hole rotated against
    // the image widens to an upright rectangle.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& corner : hole->WorldCorners()) {
        glm::vec2 p(toLocal * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return engine::Rect::MinMax(lo, hi);
}

void Image::AddShape(GraphicDrawContext& context, const DrawState& state, const engine::Rect& rect,
                     glm::vec2 offset, const Color& color) const {
    const engine::Rect source = sprite_ ? sprite_->TextureRect() : engine::Rect{0, 0, 1, 1};
    const glm::mat4& m = context.localToScreen;
    auto shifted = [&](engine::Rect r) {
        r.x += offset.x;
        r.y += offset.y;
        return r;
    };
    // Part of the source that a part of the drawn rectangle shows (texture rows run from the top).
    auto sourceOf = [&](const engine::Rect& part) {
        if (rect.width <= 0 || rect.height <= 0) return source;
        float u0 = (part.x - rect.x) / rect.width;
        float u1 = (part.XMax() - rect.x) / rect.width;
        float v0 = (part.y - rect.y) / rect.height;
        float v1 = (part.YMax() - rect.y) / rect.height;
        // Local y grows upwards but texture rows run down, so the part's top edge v1 sets where
        // the source starts: the lower half (v 0 to 0.5) begins halfway down.
        return engine::Rect{source.x + u0 * source.width, source.y + (1 - v1) * source.height,
                            (u1 - u0) * source.width, (v1 - v0) * source.height};
    };

    // A sliced image without a sprite or borders goes on to the plain drawing further down.
    if (type_ == ImageType::Sliced && sprite_ && sprite_->Border().Any()) {
        for (const SlicePiece& piece :
             NineSlice(*sprite_, rect, kReferencePixelsPerUnit / sprite_->PixelsPerUnit())) {
            AddLocalQuad(context.list, state, m, shifted(piece.local), piece.source, color);
        }
        return;
    }
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0.0f) return;
        if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
            engine::Rect part = rect;
            if (fillMethod_ == FillMethod::Horizontal) {
                part.width = rect.width * fillAmount_;
                // Origin 1 fills from the far side: 0.3 of a width of 200 is 60 wide and starts at
                // 140 from the left edge.
                if (fillOrigin_ == 1) part.x = rect.XMax() - part.width;
            } else {
                part.height = rect.height * fillAmount_;
                if (fillOrigin_ == 1) part.y = rect.YMax() - part.height;
            }
            AddLocalQuad(context.list, state, m, shifted(part), sourceOf(part), color);
            return;
        }
        // A full radial fill goes on to the plain quad or the hole's bands. Partial fills return
        // before the hole is considered.
        if (fillAmount_ < 1.0f) {
            RadialSetup setup = Radial(fillMethod_, fillOrigin_, rect, fillClockwise_);
            // Clockwise sweeps are negative: half of a 90 degree fill gives -45.
            float sweep = setup.range * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
            std::vector<glm::vec2> fan = Sector(rect, setup.center, setup.start, sweep);
            std::vector<DrawVertex> vertices;
            std::vector<uint32_t> indices;
            for (glm::vec2 p : fan) {
                float u = rect.width > 0 ? (p.x - rect.x) / rect.width : 0;
                float v = rect.height > 0 ? (p.y - rect.y) / rect.height : 0;
                glm::vec2 uv(source.x + u * source.width, source.YMax() - v * source.height);
                vertices.push_back({glm::vec2(m * glm::vec4(p + offset, 0, 1)), color, uv});
            }
            // Each triangle joins the centre to two neighbouring outline points, so 5 fan points
            // make 3 triangles.
            for (uint32_t i = 1; i + 1 < fan.size(); ++i) {
                indices.insert(indices.end(), {0u, i, i + 1});
            }
            context.list.AddMesh(state, vertices, indices);
            return;
        }
    }
    if (auto hole = HoleInLocal()) {
        // Up to four bands around the hole: below, above, then left and right between them.
        const float hx0 = std::clamp(hole->x, rect.x, rect.XMax());
        // Clamping to the drawn rectangle keeps the band sizes from going negative. With a hole
        // wholly outside, the bands still cover the full rectangle.
        const float hx1 = std::clamp(hole->XMax(), rect.x, rect.XMax());
        const float hy0 = std::clamp(hole->y, rect.y, rect.YMax());
        const float hy1 = std::clamp(hole->YMax(), rect.y, rect.YMax());
        const engine::Rect bands[4] = {{rect.x, rect.y, rect.width, hy0 - rect.y},
                                       {rect.x, hy1, rect.width, rect.YMax() - hy1},
                                       {rect.x, hy0, hx0 - rect.x, hy1 - hy0},
                                       {hx1, hy0, rect.XMax() - hx1, hy1 - hy0}};
        for (const engine::Rect& band : bands) {
            // A hole that reaches an edge leaves an empty band there.
            if (band.width > 0 && band.height > 0)
                AddLocalQuad(context.list, state, m, shifted(band), sourceOf(band), color);
        }
        return;
    }
    AddLocalQuad(context.list, state, m, shifted(rect), source, color);
}

void Image::Populate(GraphicDrawContext& context) const {
    const engine::Rect rect = DrawRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    const Color color = FinalColor(context);
    if (color.a <= 0.0f) return;
    DrawState state = context.state;
    state.texture = sprite_ ? &sprite_->Texture() : nullptr;
    const TextureLook look = look_ == ImageLook::Greyscale ? TextureLook::Greyscale : TextureLook::Normal;
    state.variant = TextureVariant(look, context.hueDegrees);

    if (outlineWidth_ > 0.0f) {
        // The silhouette drawn at eight offsets underneath makes the outline.
        DrawState outline = state;
        // The outline uses neither the greyscale look nor the hue turn. Without a sprite there is
        // no texture, so the normal variant serves.
        outline.variant = TextureVariant(sprite_ ? TextureLook::Silhouette : TextureLook::Normal);
        // The width is in screen pixels but offsets are local: 4 pixels at scale 2 give 2 units.
        // The lower bound avoids dividing by zero.
        const float step = outlineWidth_ / std::max(1e-4f, context.PixelScale());
        // The outline fades with the picture: alpha 0.8 on an image at 0.5 gives 0.4.
        const Color tint = outlineColor_.WithAlpha(outlineColor_.a * color.a);
        for (int i = 0; i < 8; ++i) {
            float a = i * kPi / 4;
            AddShape(context, outline, rect, glm::vec2(std::cos(a), std::sin(a)) * step, tint);
        }
    }
    AddShape(context, state, rect, glm::vec2(0.0f), color);
}

bool Image::HitTest(glm::vec2 screenPoint, const glm::mat4& localToScreen) const {
    // The base test takes the whole rectangle, so margins left by a kept aspect and unfilled parts
    // still take hits.
    if (!Graphic::HitTest(screenPoint, localToScreen)) return false;
    if (auto hole = HoleInLocal()) {
        if (QuadContains(ScreenCorners(localToScreen, *hole), screenPoint)) return false;
    }
    return true;
}

}  // namespace engine
