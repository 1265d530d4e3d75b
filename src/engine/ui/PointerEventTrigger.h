// PointerEventTrigger: pointer events as events to listen to, for objects whose behaviour is bound
// by listeners rather than by a handler class (a trash can's enter, exit and drop). It takes only
// the kinds that have listeners, so a click trigger inside a scroll view leaves drags to the view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class PointerEventTrigger : public Component,
                            public IPointerEnterHandler,
                            public IPointerExitHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IDropHandler {
public:
    Event<PointerEventData&> onPointerEnter;
    Event<PointerEventData&> onPointerExit;
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onPointerClick;
    Event<PointerEventData&> onBeginDrag;
    Event<PointerEventData&> onDrag;
    Event<PointerEventData&> onEndDrag;
    Event<PointerEventData&> onDrop;

    bool WantsPointerEvent(PointerEventKind kind) const override;

    void OnPointerEnter(PointerEventData& data) override { onPointerEnter.Invoke(data); }
    void OnPointerExit(PointerEventData& data) override { onPointerExit.Invoke(data); }
    void OnPointerDown(PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(PointerEventData& data) override { onPointerClick.Invoke(data); }
    void OnBeginDrag(PointerEventData& data) override { onBeginDrag.Invoke(data); }
    void OnDrag(PointerEventData& data) override { onDrag.Invoke(data); }
    void OnEndDrag(PointerEventData& data) override { onEndDrag.Invoke(data); }
    void OnDrop(PointerEventData& data) override { onDrop.Invoke(data); }
};

}  // namespace engine
