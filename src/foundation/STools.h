// STools: the count label of UI lists.
#pragma once

#include <cstdint>
#include <string>

class STools {
public:
    static std::string GetUICountText(int32_t cnt) { return "x" + std::to_string(cnt); }
};
