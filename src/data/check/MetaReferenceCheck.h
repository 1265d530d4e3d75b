// MetaReferenceCheck: the references of the meta-game tables (shop, boxes, rewards, quests, pass,
// research, PVP): every reward, text, sprite, item box, product, card, monster and AI style they
// name, and the names the code keys them by. A table is only checked when it has rows.
#pragma once

#include "data/check/CheckContext.h"

namespace Tables::Check {

class MetaReferenceCheck {
public:
    static void Run(CheckContext& context);
};

}  // namespace Tables::Check
