// UIDataKind: the kinds of screen data, one data handler each.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class UIDataKind : int32_t { Stage = 0, Max = 1 };

namespace UIData {
// "Stage"; "Max" for the end marker.
std::string_view KindName(UIDataKind kind);
std::optional<UIDataKind> KindFromName(std::string_view name);
}  // namespace UIData
