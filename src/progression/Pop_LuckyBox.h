// UI::Pop_LuckyBox: the lucky box game offered after some won battles. Only its opening is here:
// the boxes, keys and rewards come with the progression screens.
#pragma once

#include <string>

#include "ui/UIObject.h"
#include "ui/UIParam.h"

namespace UI {

class Pop_LuckyBox : public UIObject {
public:
    // The open parameter: the box kind's name ("normal", "middleBoss", "boss" or "pvp").
    class Param : public UIParam {
    public:
        explicit Param(std::string kind) : boxKind(std::move(kind)) {}
        std::string boxKind;
    };

    std::string boxKind;

    // Opens the game on the game canvas; null when it did not open (logged), which callers take as
    // a popup already closed.
    static UIObject* Open(const std::string& boxKind);

    void OnOpen(const UIParamPtr& openParam) override;
};

}  // namespace UI
