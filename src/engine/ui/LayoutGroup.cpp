// Shared layout group helpers.
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keeps each group registered with the layout pass from construction to destruction and gives
// subclasses the geometry they share. ArrangeChildren runs a subclass's Arrange for each axis,
// which can collect the children, ask StartOffset where they begin and position them with Place.
LayoutGroup::LayoutGroup() { LayoutSystem::AddDriver(*this); }

// A copy has its own address, so it must register itself too.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), alignment_(other.alignment_) {
    LayoutSystem::AddDriver(*this);
}

LayoutGroup::~LayoutGroup() { LayoutSystem::RemoveDriver(*this); }

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Object* child : Owner()->Children()) {
        if (LayoutSizes::TakesPart(*child)) out.push_back(child->GetComponent<RectTransform>());
    }
    return out;
}

RectTransform* LayoutGroup::Self() const {
    return Owner()->GetComponent<RectTransform>();
}

void LayoutGroup::ArrangeChildren() {
    if (!Self()) return;
    Arrange(0);
    Arrange(1);
}

float LayoutGroup::AlignmentOn(int axis) const {
    // Counts on anchors numbered row by row, three to a row: index 5 gives 1 across (5 % 3 = 2)
    // and 0.5 down (5 / 3 = 1).
    const int index = static_cast<int>(alignment_);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + PaddingAlong(axis);
    const float available = Self()->Size()[axis];
    // Size 100, block 60, padding 10 + 10: surplus 20, so centred it starts at 20. A negative
    // surplus shifts a centred block back.
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOn(axis);
}

void LayoutGroup::Place(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, position, size);
}

void LayoutGroup::Place(RectTransform& child, int axis, float position) {
    Place(child, axis, position, child.Size()[axis]);
}

}  // namespace engine
