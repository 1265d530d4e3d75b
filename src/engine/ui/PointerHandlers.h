// The pointer handler interfaces a component implements to take pointer events. A handler may say
// which events it wants right now (a trigger component wants only those with listeners), so that
// an event it does not want goes on to the objects above it.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

enum class PointerEventKind {
    Enter,
    Exit,
    Down,
    Up,
    Click,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    Select,
    Deselect
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual bool WantsPointerEvent(PointerEventKind) const { return true; }
};

class IPointerEnterHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler : public virtual IPointerHandler {
public:
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler : public virtual IPointerHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler : public virtual IPointerHandler {
public:
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler : public virtual IPointerHandler {
public:
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler : public virtual IPointerHandler {
public:
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class IDropHandler : public virtual IPointerHandler {
public:
    virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler : public virtual IPointerHandler {
public:
    virtual void OnScroll(PointerEventData& data) = 0;
};
class ISelectHandler : public virtual IPointerHandler {
public:
    virtual void OnSelect(PointerEventData& data) = 0;
};
class IDeselectHandler : public virtual IPointerHandler {
public:
    virtual void OnDeselect(PointerEventData& data) = 0;
};

}  // namespace engine
