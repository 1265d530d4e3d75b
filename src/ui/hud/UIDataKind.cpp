// Screen-data kind names.
#include "ui/hud/UIDataKind.h"

namespace UIData {

// Names come from one switch, and the reverse search compares against that same switch, so both
// directions agree.
std::string_view KindName(UIDataKind kind) {
    switch (kind) {
        case UIDataKind::Stage: return "Stage";
        case UIDataKind::Max: return "Max";
    }
    return "";
}

std::optional<UIDataKind> KindFromName(std::string_view name) {
    // The end marker is included, so "Max" is found as well.
    for (int32_t i = 0; i <= static_cast<int32_t>(UIDataKind::Max); ++i)
        if (KindName(static_cast<UIDataKind>(i)) == name) return static_cast<UIDataKind>(i);
    return std::nullopt;
}

}  // namespace UIData
