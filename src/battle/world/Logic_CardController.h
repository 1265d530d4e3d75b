// Logic_CardController: the hand-card selection of a battle. Only the clear that the waves and the
// stage end call is here; the selection itself comes with the card input.
#pragma once

#include "foundation/LogEx.h"
#include "foundation/Velmora/MonoSingletonWithCreateDontDestory.h"

class Logic_CardController : public Velmora::MonoSingletonWithCreateDontDestory<Logic_CardController> {
public:
    // Forgets the selected hand card. The selection is not there yet, so nothing is selected.
    virtual void ClearState() {
        LogEx::L(Log::to, "Logic_CardController: the hand-card selection is not there yet");
    }
};
