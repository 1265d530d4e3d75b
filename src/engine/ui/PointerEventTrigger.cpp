// Pointer event triggers.
#include "engine/ui/PointerEventTrigger.h"

namespace engine {

// Answers whether an object takes a kind of pointer event by checking for listeners, so kinds
// without any pass on to an object further up.
bool PointerEventTrigger::WantsPointerEvent(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Enter:
            return !onPointerEnter.Empty();
        case PointerEventKind::Exit:
            return !onPointerExit.Empty();
        case PointerEventKind::Down:
            return !onPointerDown.Empty();
        case PointerEventKind::Up:
            return !onPointerUp.Empty();
        case PointerEventKind::Click:
            return !onPointerClick.Empty();
        // A drag goes where its begin, drag and end go together.
        case PointerEventKind::BeginDrag:
        // The press looks for its drag target by this kind alone, so an object that listens only
        // for begin or end must accept it too.
        case PointerEventKind::Drag:
        case PointerEventKind::EndDrag:
            return !onBeginDrag.Empty() || !onDrag.Empty() || !onEndDrag.Empty();
        case PointerEventKind::Drop:
            return !onDrop.Empty();
        default:
            return false;
    }
}

}  // namespace engine
