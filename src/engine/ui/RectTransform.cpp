// Anchored rectangles and the transform positions they give.
#include "engine/ui/RectTransform.h"

#include <bit>
#include <cstdint>

#include "engine/core/Object.h"

namespace engine {
namespace {

// Sizes kept under a SizeCache carry the generation they were worked out in; a change of any
// rectangle's shape, or a rectangle made or destroyed, starts a new one.
uint64_t generation = 1;
// Counts the caches held, so nested ones work; sizes are kept and reused only while it is above 0.
int cacheDepth = 0;

// Compares bit patterns instead of values, so a NaN that stays the same does not count as a
// change, while 0 and -0 count as different.
bool SameBits(glm::vec2 a, glm::vec2 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}

}  // namespace

RectTransform::SizeCache::SizeCache() {
    ++cacheDepth;
    // A reparenting does not raise the generation, so sizes kept under an earlier cache are
    // dropped before this one starts.
    ++generation;
}

RectTransform::SizeCache::~SizeCache() {
    --cacheDepth;
    ++generation;
}

void RectTransform::OnCreate() {
    // A new rectangle can become the parent rectangle of children already kept with a parent size
    // of 0.
    ++generation;
    Bind();
}

void RectTransform::OnDestroy() { ++generation; }

// Takes the values from before the change, so a setter must copy them before it writes. It has to
// run before ApplyTree, which reads sizes and would otherwise place children by kept, outdated
// ones.
void RectTransform::Reshaped(glm::vec2 min, glm::vec2 max, glm::vec2 sizeDelta) const {
    if (!SameBits(min, anchorMin_) || !SameBits(max, anchorMax_) || !SameBits(sizeDelta, sizeDelta_)) ++generation;
}

// Goes up the parents through ParentSize, each level adding its own delta. In an 800 x 600 parent,
// anchors (0, 0) to (1, 0.5) with a delta of (-20, 40) give 780 x 340.
glm::vec2 RectTransform::SizeNow() const {
    // The generation starts at 1 and the kept one at 0, so a rectangle that has not stored a size
    // yet does not match.
    if (cacheDepth > 0 && keptGeneration_ == generation) return keptSize_;
    const glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    if (cacheDepth > 0) {
        keptSize_ = size;
        keptGeneration_ = generation;
    }
    return size;
}

RectTransform* RectTransform::ParentRect() const {
    Object* owner = Owner();
    Object* parent = owner ? owner->Parent() : nullptr;
    if (!parent) return nullptr;
    // The owner check catches a reparented object, whose cached rectangle may still be alive on
    // the old parent. A parent without a rectangle is not remembered and is searched again on the
    // next call.
    if (RectTransform* cached = parentRect_.Get(); cached && cached->Owner() == parent) return cached;
    RectTransform* found = parent->GetComponent<RectTransform>();
    parentRect_ = found;
    return found;
}

glm::vec2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->Size() : glm::vec2(0.0f);
}

Rect RectTransform::GetRect() const {
    const glm::vec2 size = SizeNow();
    // For a size of 100 x 40 and a pivot of (0.5, 1), this runs from -50 to 50 across and from -40
    // to 0 up.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    // The parent's rectangle in the parent's local space; without a parent, a point at its origin.
    RectTransform* parent = ParentRect();
    Rect p = parent ? parent->GetRect() : Rect{};
    glm::vec2 min = p.Min() + anchorMin_ * p.Size();
    glm::vec2 max = p.Min() + anchorMax_ * p.Size();
    // The pivot picks the point within the anchors' span. In a 200 wide parent with its pivot in
    // the middle, anchors 0.25 and 0.75 lie at -50 and 50; a pivot of 0 then gives -50 and a pivot
    // of 1 gives 50.
    return min + (max - min) * pivot_;
}

// Runs once, taking the anchored position from where the transform already stands, so the object
// does not jump when its rectangle is first used. Without an owner it stays unbound and a later
// call tries again.
void RectTransform::Bind() const {
    if (bound_ || !Owner()) return;
    bound_ = true;
    glm::vec2 local(Tf().LocalPosition());
    anchoredPosition_ = local - AnchorReference();
    written_ = local;
}

void RectTransform::Absorb() const {
    if (!Owner()) return;
    if (!bound_) {
        Bind();
        return;
    }
    glm::vec2 local(Tf().LocalPosition());
    // Any difference from the last position written came from outside. If 10 was written and a
    // tween set 15, the anchored position grows by 5.
    if (local != written_) {
        anchoredPosition_ += local - written_;
        written_ = local;
    }
}

void RectTransform::Apply() const {
    if (!Owner()) return;
    // Outside moves must be taken in first, or the write below would undo them.
    Absorb();
    glm::vec2 position = AnchorReference() + anchoredPosition_;
    glm::vec3 local = Tf().LocalPosition();
    // Only x and y are driven; z stays as it was. An unchanged position is not written again.
    if (local.x != position.x || local.y != position.y) Tf().SetLocalPosition({position, local.z});
    // Recorded so that the next Absorb does not mistake this write for an outside move.
    written_ = position;
}

void RectTransform::ApplyTree() const {
    Apply();
    if (!Owner()) return;
    // Children depend on this rectangle's size and pivot through their anchor reference. The walk
    // does not pass through a child without a rectangle.
    for (Object* child : Owner()->Children()) {
        if (auto* rect = child->GetComponent<RectTransform>()) rect->ApplyTree();
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    Absorb();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    Absorb();
    anchoredPosition_ = position;
    // Apply is enough here: a move alone leaves the children's local positions as they are.
    Apply();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    SetAnchors(anchor, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    // Must come before the new anchors are stored: a rectangle not yet bound works out its
    // anchored position from the current ones.
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

// No Reshaped call, since sizes do not depend on the pivot. The children still need placing,
// because the corner their anchors are measured from moves.
void RectTransform::SetPivot(glm::vec2 pivot) {
    Absorb();
    pivot_ = pivot;
    ApplyTree();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    Absorb();
    sizeDelta_ = sizeDelta;
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

// Moves the lower-left corner and keeps the upper-right one. With delta 100, pivot 0.5 and
// position 0, the offsets are -50 and 50; setting -30 gives a change of 20, delta 80 and position
// 10, so the upper offset is still 50. OffsetMin also absorbs outside moves before the position is
// changed.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    glm::vec2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

// The mirror of SetOffsetMin: the position moves by the pivot's share of the change, which keeps
// the lower-left corner in place.
void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    glm::vec2 change = offset - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    Absorb();
    const int i = static_cast<int>(axis);
    // Solves the size formula for the delta: a size of 300 in a 400 wide parent with anchors 0 and
    // 1 needs a delta of -100.
    sizeDelta_[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

void RectTransform::SetSize(glm::vec2 size) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    Absorb();
    sizeDelta_ = size - ParentSize() * (anchorMax_ - anchorMin_);
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const glm::vec2 min0 = anchorMin_, max0 = anchorMax_, delta0 = sizeDelta_;
    Absorb();
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    // Places the pivot so that the near side lies `inset` from the edge. For the right edge with
    // inset 10, size 50 and pivot 0.5 this gives -35, and the right side ends at -35 + 25 = -10.
    // The other axis is left alone.
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    Reshaped(min0, max0, delta0);
    ApplyTree();
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    Rect r = GetRect();
    return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.YMax(), 0), glm::vec3(r.XMax(), r.YMax(), 0),
            glm::vec3(r.XMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    // Ancestors first: a parent resized since its children were placed moves them.
    RectTransform* chain[64];
    // Index 0 is this rectangle and the last index the topmost one reached. The array's size
    // limits the walk to 64 levels, and it ends earlier at a parent without a rectangle.
    int count = 0;
    for (const RectTransform* r = this; r && count < 64; r = r->ParentRect())
        chain[count++] = const_cast<RectTransform*>(r);
    for (int i = count - 1; i >= 0; --i)
        chain[i]->Apply();
    auto corners = LocalCorners();
    // Read after the chain is applied, so the matrix includes the positions just written.
    const glm::mat4& m = Tf().LocalToWorld();
    for (auto& c : corners)
        c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

}  // namespace engine
