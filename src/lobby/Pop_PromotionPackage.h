// UI::Pop_PromotionPackage: the limited-offer screen of a shop product (screen id 55). Only its
// open parameter is here so far; the screen itself comes with the lobby screens.
#pragma once

#include <string>
#include <utility>

#include "ui/UIObject.h"

namespace UI {

class Pop_PromotionPackage : public UIObject {
public:
    // The shop product on offer.
    class Param : public UIParam {
    public:
        explicit Param(std::string product) : productId(std::move(product)) {}
        std::string productId;
    };
};

}  // namespace UI
