// A component that writes every pointer event it takes into a shared list ("name:Event"), for
// checking the order events arrive in.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::testing {

// Turns the pointer events delivered to one object into text lines, so that a test can compare the
// order of events across several objects. Recorders given the same list append to it in the order
// their handlers run, each line starting with the owner's name. A filter set at construction
// decides whether the recorder asks for drag events, and a drop also stores the name of the object
// that was dragged.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
public:
    // The list is borrowed, not copied or owned, so it has to outlive any event this recorder can
    // still receive.
    PointerRecorder(std::vector<std::string>* log, bool drags = true) : log_(log), drags_(drags) {}

    bool WantsPointerEvent(PointerEventKind kind) const override {
        // Drop is not counted as a drag kind: it arrives at the object under the pointer, so a
        // recorder built with drags set to false still reports being dropped on.
        const bool dragKind = kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
                              kind == PointerEventKind::EndDrag ||
                              kind == PointerEventKind::InitializePotentialDrag;
        return drags_ || !dragKind;
    }
    void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(PointerEventData&) override { Write("Exit"); }
    void OnPointerDown(PointerEventData&) override { Write("Down"); }
    void OnPointerUp(PointerEventData&) override { Write("Up"); }
    void OnPointerClick(PointerEventData&) override { Write("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Write("InitDrag"); }
    void OnBeginDrag(PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(PointerEventData&) override { Write("EndDrag"); }
    void OnDrop(PointerEventData& data) override {
        Write("Drop");
        // The reference is tested before use, and an empty name is stored when no dragged object
        // is there. Each drop overwrites the previous name.
        dropFrom = data.pointerDrag.Get() ? data.pointerDrag->Name() : "";
    }

    std::string dropFrom;

private:
    // The name is read when the event arrives, so an object renamed later shows its new name from
    // then on.
    void Write(const char* what) { log_->push_back(Owner()->Name() + ":" + what); }
    std::vector<std::string>* log_;
    bool drags_;
};

}  // namespace engine::testing
