// UIInfo: one row of the screen table: which template a screen is built from, which canvas hosts
// it, whether closed instances are kept, whether it stays in front, and how it opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/UIOpt.h"

class UICanvas;

struct UIInfo {
    // The template path below "UI/"; also the instances' name, pool key and open-list key.
    std::string resource;
    // The hosting canvas's name; none for a screen no canvas opens by id.
    std::optional<std::string> canvas;
    // A closed instance is deactivated and kept for the next opening instead of destroyed.
    bool pooling = false;
    // When set, the screen is kept in front of its canvas's other screens with this order.
    std::optional<int32_t> order;
    UIOpt option = UIOpt::None;

    // The registered canvas of that name, or null.
    UICanvas* uiCanvas() const;
};
