// UI::HUDMergeLv: the merge badge over a trap: the level now and after the merge, or the max-level
// text on a trap at level 3.
#pragma once

#include <cstdint>

#include "battle/hud/HUD.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/toggle/Toggler.h"

namespace UI {

class HUDMergeLv : public HUD {
public:
    HUDMergeLv() = default;
    HUDMergeLv(const HUDMergeLv& other)
        : HUD(other),
          iconBefore(other.iconBefore),
          iconAfter(other.iconAfter),
          holder(other.holder),
          txtMaxLv(other.txtMaxLv),
          iconMaxLv(other.iconMaxLv),
          toggleMaxLv(other.toggleMaxLv) {}

    engine::Ref<engine::Image> iconBefore;
    engine::Ref<engine::Image> iconAfter;
    engine::Ref<engine::Object> holder;
    engine::Ref<engine::Text> txtMaxLv;
    engine::Ref<engine::Image> iconMaxLv;
    engine::Ref<Toggler> toggleMaxLv;

    // Follows the target and punches the holder's scale.
    void Activate(engine::Transform* target) override;
    void DeActivate() override;
    // Above level 2 the max-level text; else the icons of mgLv and of min(3, mgLv + 1).
    void SetLv(int32_t mgLv);
};

}  // namespace UI
