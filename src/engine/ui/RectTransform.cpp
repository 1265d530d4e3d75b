// Anchored rectangles and the transform positions they give.
#include "engine/ui/RectTransform.h"

#include "engine/core/Object.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    Object* owner = Owner();
    Object* parent = owner ? owner->Parent() : nullptr;
    if (!parent) return nullptr;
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
    glm::vec2 size = ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
    // The parent's rectangle in the parent's local space; without a parent, a point at its origin.
    RectTransform* parent = ParentRect();
    Rect p = parent ? parent->GetRect() : Rect{};
    glm::vec2 min = p.Min() + anchorMin_ * p.Size();
    glm::vec2 max = p.Min() + anchorMax_ * p.Size();
    return min + (max - min) * pivot_;
}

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
    if (local != written_) {
        anchoredPosition_ += local - written_;
        written_ = local;
    }
}

void RectTransform::Apply() const {
    if (!Owner()) return;
    Absorb();
    glm::vec2 position = AnchorReference() + anchoredPosition_;
    glm::vec3 local = Tf().LocalPosition();
    if (local.x != position.x || local.y != position.y) Tf().SetLocalPosition({position, local.z});
    written_ = position;
}

void RectTransform::ApplyTree() const {
    Apply();
    if (!Owner()) return;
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
    Apply();
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    SetAnchors(anchor, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Absorb();
    anchorMin_ = min;
    anchorMax_ = max;
    ApplyTree();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    Absorb();
    pivot_ = pivot;
    ApplyTree();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    Absorb();
    sizeDelta_ = sizeDelta;
    ApplyTree();
}

glm::vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    glm::vec2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1.0f) - pivot_);
    ApplyTree();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    glm::vec2 change = offset - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    ApplyTree();
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Absorb();
    const int i = static_cast<int>(axis);
    sizeDelta_[i] = size - ParentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
    ApplyTree();
}

void RectTransform::SetSize(glm::vec2 size) {
    Absorb();
    sizeDelta_ = size - ParentSize() * (anchorMax_ - anchorMin_);
    ApplyTree();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    Absorb();
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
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
    int count = 0;
    for (const RectTransform* r = this; r && count < 64; r = r->ParentRect())
        chain[count++] = const_cast<RectTransform*>(r);
    for (int i = count - 1; i >= 0; --i)
        chain[i]->Apply();
    auto corners = LocalCorners();
    const glm::mat4& m = Tf().LocalToWorld();
    for (auto& c : corners)
        c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

}  // namespace engine
