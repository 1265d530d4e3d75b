// Fitting a rectangle to its content.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Sizes a rectangle to what its content reports, one axis per call. A fitter adds itself to the
// layout system on construction, copies included, and removes itself on destruction.
ContentSizeFitter::ContentSizeFitter() { LayoutSystem::AddDriver(*this); }

ContentSizeFitter::ContentSizeFitter(const ContentSizeFitter& other)
    : Component(other), horizontal_(other.horizontal_), vertical_(other.vertical_) {
    LayoutSystem::AddDriver(*this);
}

ContentSizeFitter::~ContentSizeFitter() { LayoutSystem::RemoveDriver(*this); }

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rect = Owner()->GetComponent<RectTransform>();
    FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (!rect || mode == FitMode::Unconstrained) return;
    AxisSizes sizes = LayoutSizes::Of(*rect, axis);
    float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    // The size is written only when it differs, so a rectangle that already fits is left
    // untouched.
    if (rect->Size()[axis] != size) rect->SetSizeWithCurrentAnchors(static_cast<RectAxis>(axis), size);
}

}  // namespace engine
