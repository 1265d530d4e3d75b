// KindCheck: what each trap kind and each monster asks of its rows and its skeleton: the
// animations it plays, the events it acts on, the columns its kind reads; and that every trap kind
// has a card and every monster a stage.
#pragma once

#include <string>
#include <vector>

#include "data/check/CheckContext.h"

namespace Tables::Check {

class KindCheck {
public:
    // The trap templates the game implements, one per trap kind.
    static const std::vector<std::string>& TrapKinds();
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
