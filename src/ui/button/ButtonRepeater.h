// ButtonRepeater: holding a button repeats its click, every 0.2 s at first and every 0.1 s once it
// has been held for 0.7 s; letting go or starting a drag stops the repeats.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
}

class ButtonRepeater : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IBeginDragHandler {
public:
    float ThresholdNoticePressingTime = 0.7f;  // real seconds held before the fast repeats
    float FastInputTerm = 0.1f;                // seconds of game time between fast repeats
    float SlowInputTerm = 0.2f;                // seconds of game time between slow repeats
    engine::Ref<engine::Button> button;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnEnable() override { Release(); }

    // Seconds of the repeat intervals fired in this press.
    float GetPressingTime() const { return _pressingTime; }
    bool isPressing() const { return _isPressing; }
    // True presses as a pointer down does, false releases as a pointer up does.
    void SetisPressing(bool pressing);

    // The editor's reset: the button of its own object.
    void Reset();

private:
    void Press();
    void Release();
    bool ButtonInteractable() const;
    engine::Routine PressRepeat();

    float _pressedTime = 0;
    float _pressingTime = 0;
    bool _isPressing = false;
    engine::Routine pressRepeater;
};
