// SettingsCheck: the settings assets read whole (no unknown member, none left out), every developer
// switch of the shipped settings off, and the language list the text tables follow.
#pragma once

#include "data/check/CheckContext.h"

namespace Tables::Check {

class SettingsCheck {
public:
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
