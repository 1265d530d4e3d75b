// UI::PopKind: the pop label templates; a template is named after its member.
#pragma once

#include <cstdint>

#include "engine/text/EnumNames.h"

namespace UI {

enum class PopKind : int32_t { UIPopMana = 0, UIPopTakeEffectSkill = 1, UIPopKey = 2, UIPopMergeLv = 3 };
DEEPVAULT_ENUM_NAMES(PopKind, UIPopMana, UIPopTakeEffectSkill, UIPopKey, UIPopMergeLv)

}  // namespace UI
