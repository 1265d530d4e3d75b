// UI::HUDTrapSellController: the selection frame and sell button of a touched trap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Trap;
class HUDTrapSelector;
class HUDTrapSell;

namespace UI {

class HUDTrapSellController : public engine::Component {
public:
    HUDTrapSellController() = default;
    HUDTrapSellController(const HUDTrapSellController& other);

    virtual void Init(Trap* trap);
    virtual void Fin() {}
    // Takes the frame (once) over the trap's selector and the sell button (once) over its
    // sellBtnPivot; both start hidden.
    virtual void Activate();
    // Shows or hides both together; nothing before the sell button exists.
    virtual void Toggle(bool isOn);
    // Recycles both.
    virtual void DeActivate();

    Trap* trap() const;
    HUDTrapSelector* selector() const;
    HUDTrapSell* sell() const;

private:
    engine::Ref<HUDTrapSelector> hudTrapSelector_;
    engine::Ref<HUDTrapSell> hudTrapSell_;
    engine::Ref<Trap> trap_;
};

}  // namespace UI
