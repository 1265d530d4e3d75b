// HUDTake: how the unit-side controllers take their element from the "HUD" pool under the battle
// panel's HUD holder.
#pragma once

#include <string_view>

#include "app/pools/PoolFactory.h"
#include "battle/hud/HUD.h"
#include "battle/world/StageMan.h"
#include "foundation/LogEx.h"

namespace UI {

// The element of template name and kind T, under the HUD holder (at the scene root when there is
// none); none, with the taken object put back, when the template holds another kind.
template <class T>
T* TakeHUD(std::string_view name) {
    StageMan* stageMan = StageMan::In();
    engine::Transform* holder = stageMan != nullptr ? stageMan->GetHudHolder() : nullptr;
    HUD* taken = PoolFactory::GenerateHUD<>(name, holder != nullptr ? &holder->Owner() : nullptr);
    if (taken == nullptr) return nullptr;
    if (T* typed = dynamic_cast<T*>(taken)) return typed;
    LogEx::E(Log::UI, "the HUD template {0} is no {1}", name, engine::TypeName<T>());
    taken->Recycle();
    return nullptr;
}

}  // namespace UI
