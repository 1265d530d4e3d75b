// DelegateParameters: the argument record of the delayed delegate lists, a reference to any engine
// object (scene object, component or asset) that reads as null once the object is destroyed.
#pragma once

#include "engine/core/Ref.h"

struct DelegateParameters {
    engine::Ref<engine::Lifetime> param;
};
