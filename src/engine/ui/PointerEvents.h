// PointerEvents: delivers a pointer event to an object's handler components, or to the nearest
// object at or above a start object that has a handler for it. Handlers that throw are reported
// and the delivery goes on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

template <PointerEventKind K>
struct PointerHandlerOf;

#define DEEPVAULT_POINTER_HANDLER(kind, type, method)                                     \
    template <>                                                                           \
    struct PointerHandlerOf<PointerEventKind::kind> {                                     \
        using Type = type;                                                                \
        static void Call(Type& handler, PointerEventData& data) { handler.method(data); } \
        static constexpr const char* kName = #method;                                     \
    };
DEEPVAULT_POINTER_HANDLER(Enter, IPointerEnterHandler, OnPointerEnter)
DEEPVAULT_POINTER_HANDLER(Exit, IPointerExitHandler, OnPointerExit)
DEEPVAULT_POINTER_HANDLER(Down, IPointerDownHandler, OnPointerDown)
DEEPVAULT_POINTER_HANDLER(Up, IPointerUpHandler, OnPointerUp)
DEEPVAULT_POINTER_HANDLER(Click, IPointerClickHandler, OnPointerClick)
DEEPVAULT_POINTER_HANDLER(InitializePotentialDrag, IInitializePotentialDragHandler, OnInitializePotentialDrag)
DEEPVAULT_POINTER_HANDLER(BeginDrag, IBeginDragHandler, OnBeginDrag)
DEEPVAULT_POINTER_HANDLER(Drag, IDragHandler, OnDrag)
DEEPVAULT_POINTER_HANDLER(EndDrag, IEndDragHandler, OnEndDrag)
DEEPVAULT_POINTER_HANDLER(Drop, IDropHandler, OnDrop)
DEEPVAULT_POINTER_HANDLER(Scroll, IScrollHandler, OnScroll)
DEEPVAULT_POINTER_HANDLER(Select, ISelectHandler, OnSelect)
DEEPVAULT_POINTER_HANDLER(Deselect, IDeselectHandler, OnDeselect)
#undef DEEPVAULT_POINTER_HANDLER

class PointerEvents {
public:
    // Whether the object has an active, enabled component that takes the event now.
    template <PointerEventKind K>
    static bool CanHandle(const Object* object) {
        if (!object || !object->ActiveInHierarchy()) return false;
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            if (Accepts<K>(component)) return true;
        }
        return false;
    }

    // Sends the event to every handler component of the object; true when there was one.
    template <PointerEventKind K>
    static bool Execute(Object* object, PointerEventData& data) {
        if (!object || !object->ActiveInHierarchy()) return false;
        std::vector<Ref<Component>> handlers;
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            if (Accepts<K>(component)) handlers.emplace_back(component);
        }
        for (const Ref<Component>& ref : handlers) {
            Component* component = ref.Get();
            // An earlier handler may have switched this one off or destroyed it.
            if (!Accepts<K>(component)) continue;
            auto* handler = dynamic_cast<typename PointerHandlerOf<K>::Type*>(component);
            try {
                PointerHandlerOf<K>::Call(*handler, data);
            } catch (...) {
                Report(*component, PointerHandlerOf<K>::kName);
            }
        }
        return !handlers.empty();
    }

    // The first object, from `start` up through its parents, that can take the event.
    template <PointerEventKind K>
    static Object* GetEventHandler(Object* start) {
        for (Object* object = start; object; object = object->Parent()) {
            if (CanHandle<K>(object)) return object;
        }
        return nullptr;
    }

    // Sends the event to GetEventHandler(start); returns that object, or null.
    template <PointerEventKind K>
    static Object* ExecuteHierarchy(Object* start, PointerEventData& data) {
        Object* handler = GetEventHandler<K>(start);
        if (handler) Execute<K>(handler, data);
        return handler;
    }

private:
    template <PointerEventKind K>
    static bool Accepts(Component* component) {
        if (!component || !component->IsActiveAndEnabled()) return false;
        auto* handler = dynamic_cast<typename PointerHandlerOf<K>::Type*>(component);
        return handler && handler->WantsPointerEvent(K);
    }
    static void Report(const Component& component, const char* method);
};

}  // namespace engine
