// The dim image's hole.
#include "ui/blind/UICutoutMask.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace UI {

void UICutoutMask::SetHole(engine::RectTransform* rect) {
    hole = rect;
    SetCutOutHole(rect);
}

void UICutoutMask::OnCreate() {
    engine::Image::OnCreate();
    // A hole assigned beforehand wins over the parent's rectangle; with neither, a null hole is
    // passed on as it is.
    if (!hole && Owner()->Parent() != nullptr)
        hole = Owner()->Parent()->GetComponent<engine::RectTransform>();
    SetCutOutHole(hole.Get());
}

}  // namespace UI
