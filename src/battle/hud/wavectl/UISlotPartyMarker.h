// UI::UISlotPartyMarker: one monster party of the running wave in the party bar: full while the
// party waits, shrunk and emptied once it has set out.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/slot/UISlot.h"

namespace UI {

class UISlotPartyMarker : public UISlot {
public:
    static constexpr const char* TEMPLATE = "UISlotPartyMarker";  // its name in the "UISlot" pool
    static constexpr float kSetOutScale = 0.5f;

    engine::Ref<engine::Image> filler;

    UISlotPartyMarker() = default;
    UISlotPartyMarker(const UISlotPartyMarker& other) : UISlot(other), filler(other.filler) {}

    // A marker from the slot pool under the holder, waiting: filler shown, at zero, scale one. None
    // when the pool has none (logged).
    static UISlotPartyMarker* Generate(engine::Object* holder);
    // Its party has set out.
    void GenComplete();
    void DeActivate();
    // DeActivate, then back to the pool.
    void Recycle() override;
};

}  // namespace UI
