// DelayParam: the general-purpose value record a delayed function call hands back to its callback,
// nine slots of each kind; copied on every hand-over.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace DevelopeCommon {

struct DelayParam {
    bool flag1 = false, flag2 = false, flag3 = false, flag4 = false, flag5 = false, flag6 = false,
         flag7 = false, flag8 = false, flag9 = false;
    int int1 = 0, int2 = 0, int3 = 0, int4 = 0, int5 = 0, int6 = 0, int7 = 0, int8 = 0, int9 = 0;
    float float1 = 0, float2 = 0, float3 = 0, float4 = 0, float5 = 0, float6 = 0, float7 = 0, float8 = 0,
          float9 = 0;
    glm::vec3 pos1{0.0f}, pos2{0.0f}, pos3{0.0f}, pos4{0.0f}, pos5{0.0f}, pos6{0.0f}, pos7{0.0f}, pos8{0.0f},
        pos9{0.0f};
    std::string string1, string2, string3, string4, string5, string6, string7, string8, string9;
};

// The callback of a delayed function call; bind it to its owner so that a call whose owner was
// destroyed is skipped.
using DelayFunCallback = engine::Delegate<void(DelayParam)>;

}  // namespace DevelopeCommon
