// The lucky box game's opening by its screen id, with its open parameter, so the battle's result
// popup and the cheats can offer the box without the progression screens that draw it.
#pragma once

#include <string>
#include <utility>

#include "ui/UIParam.h"

class UIObject;

namespace UI {

// The open parameter of Pop_LuckyBox (Pop_LuckyBox::Param): the box kind's name ("normal",
// "middleBoss", "boss" or "pvp").
class LuckyBoxParam : public UIParam {
public:
    explicit LuckyBoxParam(std::string kind) : boxKind(std::move(kind)) {}
    std::string boxKind;
};

// Opens the game on the game canvas; null when it did not open (logged), which callers take as a
// popup already closed.
UIObject* OpenLuckyBox(const std::string& boxKind);

}  // namespace UI
