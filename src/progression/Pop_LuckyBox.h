// UI::Pop_LuckyBox: the lucky box game offered after some won battles. Only its opening is here:
// the boxes, keys and rewards come with the progression screens.
#pragma once

#include <string>

#include "ui/LuckyBoxOpening.h"
#include "ui/UIObject.h"
#include "ui/UIParam.h"

namespace UI {

class Pop_LuckyBox : public UIObject {
public:
    // The open parameter: the box kind's name ("normal", "middleBoss", "boss" or "pvp").
    using Param = LuckyBoxParam;

    std::string boxKind;

    // Opens the game on the game canvas; null when it did not open (logged), which callers take as
    // a popup already closed (UI::OpenLuckyBox).
    static UIObject* Open(const std::string& boxKind) { return OpenLuckyBox(boxKind); }

    void OnOpen(const UIParamPtr& openParam) override;
};

}  // namespace UI
